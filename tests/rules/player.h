#pragma once

// A scripted player for whole games: for most trios it tries each place in a scratch copy of
// the well, settles it there, and steers the trio to the place that clears the most skull
// stones and stones while keeping the stack low; then it drops the trio.

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "recording_host.h"
#include "rules/game.h"

namespace player {

class Player {
  public:
    explicit Player(uint64_t seed) : choice_(seed) { silent_.keepLog = false; }

    // Called before every tick: at most one steering key, then the drop.
    void beforeTick(rules::Game& game) {
        if (game.current == 0) return;
        if (game.lines != lastLines_ || game.level != lastLevel_) {
            lastLines_ = game.lines;
            lastLevel_ = game.level;
            plan(game);
            dropped_ = false;
            tries_ = 0;
        }
        if (dropped_) return;
        if (game.orient != wantOrient_) {
            press(game, '5');
        } else if (game.col > wantCol_) {
            game.FormKeyDown(rules::vk::left);
            if (keepSent) sent.push_back('4');
        } else if (game.col < wantCol_) {
            game.FormKeyDown(rules::vk::right);
            if (keepSent) sent.push_back('6');
        }
        // A place that cannot be reached is given up after a few ticks.
        const bool placed = game.orient == wantOrient_ && game.col == wantCol_;
        if (placed || ++tries_ > 20) {
            if (choice_() % 4 == 0) press(game, '2');
            press(game, ' ');
            dropped_ = true;
        }
    }

    // Every key sent so far, arrows as the digits they stand for, if the caller keeps them.
    std::vector<char> sent;
    bool keepSent = false;

  private:
    void press(rules::Game& game, char key) {
        game.FormKeyPress(key);
        if (keepSent) sent.push_back(key);
    }

    void plan(const rules::Game& game) {
        // Every third trio goes anywhere, so that games end after a handful of levels.
        if (choice_() % 3 == 0) {
            wantOrient_ = static_cast<int32_t>(choice_() % 2);
            wantCol_ = 1 + static_cast<int32_t>(choice_() % rules::cols);
            return;
        }
        int64_t best = std::numeric_limits<int64_t>::min();
        for (int32_t orient : {rules::lying, rules::standing}) {
            for (int32_t col = 1; col <= rules::cols; ++col) {
                const int64_t v = value(game, orient, col) + static_cast<int64_t>(choice_() % 7);
                if (v <= best) continue;
                best = v;
                wantOrient_ = orient;
                wantCol_ = col;
            }
        }
    }

    bool fits(int32_t col, int32_t row, int32_t orient) const {
        for (rules::Cell cell : rules::trioCells(col, row, orient)) {
            if (cell.col < 1 || cell.col > rules::cols || cell.row < 1 || cell.row > rules::rows) {
                return false;
            }
            if (rules::isOccupied(scratch_.board[cell.col][cell.row])) return false;
        }
        return true;
    }

    int32_t stones() const {
        int32_t n = 0;
        for (int32_t c = 1; c <= rules::cols; ++c) {
            for (int32_t r = 1; r <= rules::rows; ++r)
                n += rules::isOccupied(scratch_.board[c][r]);
        }
        return n;
    }

    int32_t height() const {
        for (int32_t r = 1; r <= rules::rows; ++r) {
            for (int32_t c = 1; c <= rules::cols; ++c) {
                if (rules::isOccupied(scratch_.board[c][r])) return rules::rows - r + 1;
            }
        }
        return 0;
    }

    int64_t value(const rules::Game& game, int32_t orient, int32_t col) {
        scratch_.board = game.board;
        scratch_.level = game.level;
        int32_t row = orient == rules::lying ? 1 : 2;
        if (!fits(col, row, orient)) return std::numeric_limits<int64_t>::min();
        while (fits(col, row + 1, orient))
            ++row;
        const auto colours = rules::trioColours(game.current);
        const auto cells = rules::trioCells(col, row, orient);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            scratch_.board[cells[i].col][cells[i].row] = colours[i];
        }
        const int32_t skulls = scratch_.blcounter();
        const int32_t before = stones();
        scratch_.weg();
        return 1000 * (skulls - scratch_.blcounter()) + 10 * (before - stones()) - 20 * height();
    }

    std::mt19937_64 choice_;
    rules::RecordingHost silent_;
    rules::Game scratch_{silent_};
    int32_t lastLines_ = -2;
    int32_t lastLevel_ = 0;
    int32_t wantOrient_ = rules::lying;
    int32_t wantCol_ = rules::spawncol;
    bool dropped_ = false;
    int32_t tries_ = 0;
};

}  // namespace player
