#pragma once

#include <cstdint>
#include <span>

namespace forms {

// A picture as ready pixels: rows top to bottom without gaps, one word 0x00RRGGBB per pixel.
struct Pixels {
    int width = 0;
    int height = 0;
    std::span<const std::uint32_t> words;

    // At least one pixel, and a word for every pixel.
    bool whole() const {
        return width > 0 && height > 0 &&
               words.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

}  // namespace forms
