#pragma once

// What must hold after every tick and every key, whatever the game's state. Each check names
// the first rule broken, or gives "" when all hold, so that programs without a test framework
// (the fuzzer, the soak) share them with the tests.

#include <string>
#include <utility>

#include "recording_host.h"
#include "rules/game.h"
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

inline std::string at(int32_t c, int32_t r) {
    return std::to_string(c) + "," + std::to_string(r);
}

// Holds in every state: before a game, running, paused, after game over.
inline std::string brokenAlways(const rules::Game& game) {
    for (int32_t c = 0; c < rules::gridsize; ++c) {
        for (int32_t r = 0; r < rules::gridsize; ++r) {
            const int32_t k = game.board[c][r];
            const bool field = c >= 1 && c <= rules::cols && r >= 1 && r <= rules::rows;
            if (field && !isCellCode(k)) return "cell " + at(c, r) + " holds " + std::to_string(k);
            const bool wall = !field && c <= rules::cols + 1 && r <= rules::rows + 1;
            if (wall && k != 0) return "wall cell " + at(c, r) + " holds " + std::to_string(k);
        }
    }
    if (game.score < 0) return "score " + std::to_string(game.score);
    if (game.nextpiece != 0 && !isTrio(game.nextpiece)) {
        return "next trio " + std::to_string(game.nextpiece);
    }
    if (game.current == 0) return "";
    if (!isTrio(game.current)) return "falling trio " + std::to_string(game.current);
    for (rules::Cell cell : game.currentCells()) {
        if (!insideWell(cell)) return "trio cell " + at(cell.col, cell.row) + " outside the well";
    }
    return "";
}

// Holds while a game runs: the well has settled after every landing, the trio floats in free
// cells, and the counters show the state.
inline std::string brokenRunning(const rules::Game& game, const rules::RecordingHost& host) {
    if (auto broken = brokenAlways(game); !broken.empty()) return broken;
    if (wells::hasLooseStone(game.board)) return "a loose stone in a settled well";
    if (wells::hasLineOfThree(game.board)) return "a line of three in a settled well";
    if (game.current == 0) return "no trio falls";
    for (rules::Cell cell : game.currentCells()) {
        if (game.board[cell.col][cell.row] != 0)
            return "trio over the stone at " + at(cell.col, cell.row);
    }
    const std::pair<int32_t, int64_t> counters[] = {
        {rules::display::level, game.level},
        {rules::display::lines, game.lines},
        {rules::display::blocks, game.blcounter()},
        {rules::display::score, static_cast<int32_t>(game.score)},
    };
    for (const auto& [display, value] : counters) {
        if (host.shownOn(display) != value) {
            return "display " + std::to_string(display) + " shows " +
                   std::to_string(host.shownOn(display)) + ", not " + std::to_string(value);
        }
    }
    return "";
}

}  // namespace invariants
