// Pictures as the tests see them, pixel by pixel: PNG files decoded, or the pixels embedded.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Pixels of the colour in [left, right) x [top, bottom).
    int count(Rgb colour, int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                n += at(x, y) == colour ? 1 : 0;
        }
        return n;
    }
};

// Empty (0 x 0) when the bytes are no picture.
Decoded decode(std::span<const unsigned char> png);
// The pixels the build embedded for the named picture.
Decoded decodeEmbedded(const std::string& name);
Decoded decodeFile(const std::string& path);

std::string describe(Rgb colour);
