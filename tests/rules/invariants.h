#pragma once

// What must hold after every tick and every key, whatever the game's state.

#include <gtest/gtest.h>

#include "rules/game.h"
#include "rules/recording_host.h"
#include "well.h"

namespace invariants {

inline bool isCellCode(int32_t k) {
    return (k >= 0 && k <= 3) || (k >= 5 && k <= 7);
}

inline bool isTrio(int32_t trio) {
    if ((trio >> 12) != 0) return false;
    for (int32_t colour : rules::trioColours(trio)) {
        if (colour < 1 || colour > 3) return false;
    }
    return true;
}

inline bool insideWell(rules::Cell cell) {
    return cell.col >= 1 && cell.col <= rules::cols && cell.row >= 1 && cell.row <= rules::rows;
}

// Holds in every state: before a game, running, paused, after game over.
inline void checkAlways(const rules::Game& game) {
    for (int32_t c = 0; c < rules::gridsize; ++c) {
        for (int32_t r = 0; r < rules::gridsize; ++r) {
            const int32_t k = game.board[c][r];
            const bool field = c >= 1 && c <= rules::cols && r >= 1 && r <= rules::rows;
            if (field) {
                ASSERT_TRUE(isCellCode(k)) << "cell " << c << "," << r << " holds " << k;
            } else if (c <= rules::cols + 1 && r <= rules::rows + 1) {
                ASSERT_EQ(k, 0) << "wall cell " << c << "," << r;
            }
        }
    }
    ASSERT_GE(game.score, 0);
    ASSERT_TRUE(game.nextpiece == 0 || isTrio(game.nextpiece)) << game.nextpiece;
    if (game.current == 0) return;
    ASSERT_TRUE(isTrio(game.current)) << game.current;
    for (rules::Cell cell : game.currentCells()) {
        ASSERT_TRUE(insideWell(cell)) << "trio cell " << cell.col << "," << cell.row;
    }
}

// Holds while a game runs: the well has settled after every landing, the trio floats in free
// cells, and the counters show the state.
inline void checkRunning(const rules::Game& game, const rules::RecordingHost& host) {
    checkAlways(game);
    ASSERT_FALSE(wells::hasLooseStone(game.board));
    ASSERT_FALSE(wells::hasLineOfThree(game.board));
    ASSERT_NE(game.current, 0);
    for (rules::Cell cell : game.currentCells()) {
        ASSERT_EQ(game.board[cell.col][cell.row], 0) << "trio over a stone";
    }
    ASSERT_EQ(host.shownOn(rules::display::level), game.level);
    ASSERT_EQ(host.shownOn(rules::display::lines), game.lines);
    ASSERT_EQ(host.shownOn(rules::display::blocks), game.blcounter());
    ASSERT_EQ(host.shownOn(rules::display::score), static_cast<int32_t>(game.score));
}

}  // namespace invariants
