#pragma once

#include <cstdint>

namespace forms {

// A colour as the windows store it: $00BBGGRR, red in the low byte.
using Color = std::uint32_t;

constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Color{red} | Color{green} << 8 | Color{blue} << 16;
}
constexpr std::uint8_t redOf(Color c) {
    return c & 0xFF;
}
constexpr std::uint8_t greenOf(Color c) {
    return (c >> 8) & 0xFF;
}
constexpr std::uint8_t blueOf(Color c) {
    return (c >> 16) & 0xFF;
}

constexpr Color black = rgb(0, 0, 0);
constexpr Color white = rgb(255, 255, 255);

}  // namespace forms
