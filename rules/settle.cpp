#include "rules/game.h"

namespace rules {

void Game::weg() {
    const int32_t before = blcounter();
    // Lines are looked for only in a settled well, so they never form in mid-air.
    do {
        bool moved = true;
        while (moved) {
            moved = fallPass();
            host_.zeichnen();
            host_.sleep(fallpause);
        }
    } while (matchPass());

    const int32_t after = blcounter();
    host_.anzeige(display::blocks, after);
    host_.zeichnen();
    host_.sleep(settlepause);
    // The payment is a 32-bit product, as the counters are 32 bits wide.
    score += static_cast<int32_t>(static_cast<int64_t>(before - after) * level);
    host_.anzeige(display::score, static_cast<int32_t>(score));
}

// Every ordinary stone over an empty cell drops one row. Scanning upwards moves a whole loose
// column by one row per pass; the bottom row never moves, and skull stones never do.
bool Game::fallPass() {
    bool moved = false;
    for (int32_t c = 1; c <= cols; ++c) {
        for (int32_t r = rows - 1; r >= 1; --r) {
            if (isStone(board[c][r]) && board[c][r + 1] == empty) {
                board[c][r + 1] = board[c][r];
                board[c][r] = empty;
                moved = true;
            }
        }
    }
    return moved;
}

// Tests read a colour snapshot and clearing writes the board, so every line present at the
// start of the pass goes at once: lines of four or five, crossings, skulls within a line.
bool Game::matchPass() {
    Grid colour{};
    for (int32_t c = 0; c <= cols + 1; ++c) {
        for (int32_t r = 0; r <= rows + 1; ++r)
            colour[c][r] = colourOf(board[c][r]);
    }
    bool found = false;
    for (int32_t c = 1; c <= cols; ++c) {
        for (int32_t r = 1; r <= rows; ++r) {
            const int32_t k = colour[c][r];
            if (k == 0) continue;
            if (colour[c - 1][r] == k && colour[c + 1][r] == k) {
                board[c - 1][r] = board[c][r] = board[c + 1][r] = empty;
                found = true;
            }
            if (colour[c][r - 1] == k && colour[c][r + 1] == k) {
                board[c][r - 1] = board[c][r] = board[c][r + 1] = empty;
                found = true;
            }
        }
    }
    return found;
}

}  // namespace rules
