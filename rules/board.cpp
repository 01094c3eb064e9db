/*
 * Runs whole-field passes over the well through one shared loop over columns 1..cols and rows
 * 1..rows, which leaves the border ring untouched. Hiding copies board into saved before
 * overwriting it, so a second hide with no uncovering between them would replace the saved well
 * with random stones.
 */
#include <algorithm>
#include <cmath>

#include "rules/game.h"

namespace rules {

namespace {

template <typename F>
void forEachFieldCell(F&& f) {
    for (int32_t c = 1; c <= cols; ++c) {
        for (int32_t r = 1; r <= rows; ++r)
            f(c, r);
    }
}

}  // namespace

int32_t Game::blcounter() const {
    int32_t count = 0;
    forEachFieldCell([&](int32_t c, int32_t r) { count += isSkull(board[c][r]) ? 1 : 0; });
    return count;
}

void Game::zudecken() {
    forEachFieldCell([&](int32_t c, int32_t r) {
        saved[c][r] = board[c][r];
        int32_t k = 0;
        // Draws 1..7 again until it is not 4, which is no cell code. Since 5..7 are skulls,
        // blcounter counts cover stones while the well is hidden.
        do {
            k = random(7) + 1;
        } while (k == skullOffset);
        board[c][r] = k;
    });
    host_.zeichnen();
}

void Game::aufdecken() {
    forEachFieldCell([&](int32_t c, int32_t r) { board[c][r] = saved[c][r]; });
    host_.zeichnen();
}

void Game::clearField() {
    forEachFieldCell([&](int32_t c, int32_t r) { board[c][r] = empty; });
}

void Game::repaintAll() {
    forEachFieldCell([&](int32_t c, int32_t r) { shown[c][r] = -1; });
    host_.zeichnen();
}

int32_t Game::random(int32_t n) {
    // Truncating r × n can give n only if the product rounds up; the min keeps it below n.
    const double r = std::clamp(host_.random(), 0.0, std::nextafter(1.0, 0.0));
    return std::min(static_cast<int32_t>(r * n), n - 1);
}

}  // namespace rules
