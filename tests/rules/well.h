#pragma once

// Wells drawn as pictures, one string per row, '.' empty, '1'..'3' stones, '5'..'7' skulls.

#include <string>
#include <vector>

#include "rules/game.h"

namespace wells {

using Rows = std::vector<std::string>;

// Puts the picture's rows at the bottom of the well; the rows above it are emptied.
inline void paint(rules::Grid& grid, const Rows& bottom) {
    for (int32_t c = 1; c <= rules::cols; ++c) {
        for (int32_t r = 1; r <= rules::rows; ++r)
            grid[c][r] = rules::empty;
    }
    int32_t r = rules::rows - static_cast<int32_t>(bottom.size()) + 1;
    for (const std::string& line : bottom) {
        for (int32_t c = 1; c <= rules::cols && c <= static_cast<int32_t>(line.size()); ++c) {
            const char ch = line[c - 1];
            grid[c][r] = ch == '.' ? rules::empty : ch - '0';
        }
        ++r;
    }
}

// The bottom n rows of the well as a picture.
inline Rows bottomRows(const rules::Grid& grid, int32_t n) {
    Rows picture;
    for (int32_t r = rules::rows - n + 1; r <= rules::rows; ++r) {
        std::string line;
        for (int32_t c = 1; c <= rules::cols; ++c) {
            const int32_t k = grid[c][r];
            line += k == rules::empty ? '.' : static_cast<char>('0' + k);
        }
        picture.push_back(line);
    }
    return picture;
}

// True when some row or column holds three neighbouring cells of one colour.
inline bool hasLineOfThree(const rules::Grid& grid) {
    for (int32_t c = 1; c <= rules::cols; ++c) {
        for (int32_t r = 1; r <= rules::rows; ++r) {
            const int32_t k = rules::colourOf(grid[c][r]);
            if (k == 0) continue;
            if (rules::colourOf(grid[c - 1][r]) == k && rules::colourOf(grid[c + 1][r]) == k) {
                return true;
            }
            if (rules::colourOf(grid[c][r - 1]) == k && rules::colourOf(grid[c][r + 1]) == k) {
                return true;
            }
        }
    }
    return false;
}

// True when an ordinary stone rests over an empty cell inside the well.
inline bool hasLooseStone(const rules::Grid& grid) {
    for (int32_t c = 1; c <= rules::cols; ++c) {
        for (int32_t r = 1; r < rules::rows; ++r) {
            if (rules::isStone(grid[c][r]) && grid[c][r + 1] == rules::empty) return true;
        }
    }
    return false;
}

}  // namespace wells
