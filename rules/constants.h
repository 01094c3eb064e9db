#pragma once

#include <array>
#include <cstdint>

namespace rules {

// The well: columns 1..cols from the left, rows 1..rows from the top.
inline constexpr int32_t cols = 10;
inline constexpr int32_t rows = 15;

// Every grid is gridsize × gridsize, indexed [col][row]. The ring around the playing field
// (column 0, column cols + 1, row 0, row rows + 1) stays 0, so neighbour tests read it as wall.
inline constexpr int32_t gridsize = 21;

// Pixel pitch of a cell: 25 pixels of stone and 1 pixel of grid line.
inline constexpr int32_t cellsize = 26;

// Colour of the grid lines, $00BBGGRR.
inline constexpr uint32_t gridcolor = 0x00DDDDDD;

// Milliseconds between two fall steps normally, and while the player drops the trio.
inline constexpr int32_t startinterval = 1000;
inline constexpr int32_t dropinterval = 20;

// Period of the window's game timer, in milliseconds.
inline constexpr int32_t timerinterval = 20;

// Pauses while the well settles: after every fall pass, and once at the end.
inline constexpr int32_t fallpause = 30;
inline constexpr int32_t settlepause = 20;

// Levels: skull stones stand in rows skullrow..rows, at most one per cell of that block.
inline constexpr int32_t skullrow = rows / 2 + 2;
inline constexpr int32_t maxblocks = cols * (rows - skullrow + 1);

// A new trio lies with its middle stone here.
inline constexpr int32_t spawncol = cols / 2;
inline constexpr int32_t spawnrow = 1;

// The four counter displays.
namespace display {
inline constexpr int32_t level = 1;
inline constexpr int32_t lines = 2;
inline constexpr int32_t blocks = 3;
inline constexpr int32_t score = 4;
}  // namespace display

// Digits of display 1..4; index 0 is no display.
inline constexpr std::array<int32_t, 5> digits{0, 3, 3, 2, 7};

// Virtual key codes of the arrow keys.
namespace vk {
inline constexpr int32_t left = 37;
inline constexpr int32_t up = 38;
inline constexpr int32_t right = 39;
inline constexpr int32_t down = 40;
}  // namespace vk

}  // namespace rules
