#include <cstddef>

#include "rules/game.h"

namespace rules {

void Game::Timer1Timer() {
    const uint32_t now = host_.tickCount();
    // With no trio falling there is nothing to step; the cells of trio 0 at (0, 0) lie
    // outside the grids.
    if (current != 0 && (dropnow || stepDue(now))) step();
    if (blcounter() == 0) neueslevel();
}

uint32_t Game::idleUntil(uint32_t now) const {
    // A step asked for, no trio to step, or a level to start: the next tick has work.
    if (dropnow || current == 0 || blcounter() == 0) return now;
    return static_cast<uint32_t>(tickbase) +
           static_cast<uint32_t>(stepcount) * static_cast<uint32_t>(interval) + 1;
}

// Due once more than stepcount intervals have passed since tickbase; a strict comparison, so
// a fresh rhythm steps on the first tick after its start. The difference is taken modulo
// 2^32, so the rhythm keeps its pace when the tick counter passes 2^31 or wraps at 2^32.
bool Game::stepDue(uint32_t now) const {
    const uint32_t elapsed = now - static_cast<uint32_t>(tickbase);
    return elapsed > static_cast<uint32_t>(stepcount) * static_cast<uint32_t>(interval);
}

void Game::step() {
    ++stepcount;
    if (dropnow) {
        dropnow = false;
        tickbase = static_cast<int32_t>(host_.tickCount());
        stepcount = 1;
    }
    if (!canFall()) {
        land();
        return;
    }
    ++row;
    host_.zeichnen();
}

bool Game::canFall() const {
    if (orient == lying) {
        return row + 1 <= rows && isFreeAt(col - 1, row + 1) && isFreeAt(col, row + 1) &&
               isFreeAt(col + 1, row + 1);
    }
    return row + 2 <= rows && isFreeAt(col, row + 2);
}

void Game::land() {
    const auto colours = trioColours(current);
    const auto cells = currentCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
        board[cells[i].col][cells[i].row] = colours[i];
    current = 0;
    weg();
    restartRhythm(startinterval);  // also ends a drop
    if (blcounter() > 0) thenext();
}

void Game::restartRhythm(int32_t newInterval) {
    tickbase = static_cast<int32_t>(host_.tickCount());
    interval = newInterval;
    stepcount = 0;
}

}  // namespace rules
