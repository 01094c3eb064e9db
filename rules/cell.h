#pragma once

#include <cstdint>

namespace rules {

// A cell code: 0 empty, 1..3 an ordinary stone of that colour, 5..7 a skull stone of colour
// code − 4. Only the window's `shown` grid ever holds −1 ("paint me"); 4 never occurs.
inline constexpr int32_t empty = 0;
inline constexpr int32_t skullOffset = 4;

constexpr bool isOccupied(int32_t k) {
    return k > 0;
}
constexpr bool isFree(int32_t k) {
    return k <= 0;
}
constexpr bool isStone(int32_t k) {
    return k > 0 && k < skullOffset;
}
constexpr bool isSkull(int32_t k) {
    return k > skullOffset;
}

// A skull stone and an ordinary stone of one colour share these bits, so they form lines together.
constexpr int32_t colourOf(int32_t k) {
    return k & 3;
}

}  // namespace rules
