#include <algorithm>

#include "rules/game.h"

namespace rules {

void Game::neuesspiel() {
    level = 0;
    score = 0;
    neueslevel();
}

void Game::neueslevel() {
    ++level;
    host_.anzeige(display::level, level);
    lines = -1;  // the two advances below bring it to 1
    blocks = std::min(2 * level + 3, maxblocks);
    host_.anzeige(display::blocks, blocks);
    for (auto& column : board)
        column.fill(empty);
    for (auto& column : shown)
        column.fill(-1);

    fillLowerRows();
    placeSkulls();
    // The ordinary stones only chose the skulls' colours; the level starts with skulls alone.
    for (int32_t c = 1; c <= cols; ++c) {
        for (int32_t r = skullrow; r <= rows; ++r) {
            if (!isSkull(board[c][r])) board[c][r] = empty;
        }
    }

    restartRhythm(startinterval);
    thenext();  // primes nextpiece
    thenext();
    host_.zeichnen();
    dropnow = false;
    host_.setTimerEnabled(true);
}

// Colours for the skull block that never put three of one colour in a line. The two rows
// above and the column left of the block are empty, so the look-back needs no bounds tests.
void Game::fillLowerRows() {
    for (int32_t c = 1; c <= cols; ++c) {
        for (int32_t r = skullrow; r <= rows; ++r) {
            int32_t k = 0;
            do {
                k = random(3) + 1;
            } while ((k == board[c][r - 1] && k == board[c][r - 2]) ||
                     (c > 1 && k == board[c - 1][r] && k == board[c - 2][r]));
            board[c][r] = k;
        }
    }
}

// Ends because blocks never exceeds the cells of the block.
void Game::placeSkulls() {
    int32_t placed = 0;
    while (placed < blocks) {
        const int32_t c = random(cols) + 1;
        const int32_t r = random(rows / 2) + skullrow;
        if (isSkull(board[c][r])) continue;
        board[c][r] += skullOffset;
        ++placed;
    }
}

void Game::thenext() {
    if (board[spawncol - 1][spawnrow] != empty || board[spawncol][spawnrow] != empty ||
        board[spawncol + 1][spawnrow] != empty) {
        host_.setTimerEnabled(false);
        zudecken();
        host_.schalter();
        host_.showGameOver();
        return;
    }
    ++lines;
    host_.anzeige(display::lines, lines);
    score = std::max<int64_t>(score - 1, 0);
    host_.anzeige(display::score, static_cast<int32_t>(score));
    current = nextpiece;
    drawNextPiece();
    row = spawnrow;
    col = spawncol;
    orient = lying;
    const auto [first, middle, last] = trioColours(nextpiece);
    host_.preview(first, middle, last);
    repaintAll();
}

// Two stones of one colour are fine; three never come together.
void Game::drawNextPiece() {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    do {
        a = random(3) + 1;
        b = random(3) + 1;
        c = random(3) + 1;
    } while (a == b && b == c);
    nextpiece = makeTrio(a, b, c);
}

}  // namespace rules
