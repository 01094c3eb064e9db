#pragma once

#include <array>
#include <cstdint>

namespace rules {

// A trio code packs three colours 1..3: first stone in bits 0-3, middle in 4-7, last in 8-11.
// The first stone is the left one of a lying trio and the top one of a standing trio.
// 0 means that no trio falls.
inline constexpr int32_t lying = 0;
inline constexpr int32_t standing = 1;

constexpr int32_t makeTrio(int32_t first, int32_t middle, int32_t last) {
    return first + 16 * middle + 256 * last;
}

// The colours first, middle, last.
constexpr std::array<int32_t, 3> trioColours(int32_t trio) {
    return {trio & 15, (trio >> 4) & 15, (trio >> 8) & 15};
}

struct Cell {
    int32_t col;
    int32_t row;
    bool operator==(const Cell&) const = default;
};

// Cells of the first, middle and last stone of a trio whose middle stone is at (col, row).
constexpr std::array<Cell, 3> trioCells(int32_t col, int32_t row, int32_t orient) {
    if (orient == lying) return {Cell{col - 1, row}, Cell{col, row}, Cell{col + 1, row}};
    return {Cell{col, row - 1}, Cell{col, row}, Cell{col, row + 1}};
}

}  // namespace rules
