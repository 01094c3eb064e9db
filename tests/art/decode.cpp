/*
 * Turns a PNG or an embedded picture into the same flat list of RGB values, row after row from the
 * top, so the two can be compared directly. decodeFile only reads bytes and passes them to decode.
 */
#include "decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "art/art.h"

Decoded decode(std::span<const unsigned char> png) {
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    if (png.empty()) return {};
    // The 1 hands the stream to IMG_Load_RW, which closes it even when loading fails.
    const Surface loaded(
        IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1),
        &SDL_FreeSurface);
    if (!loaded) return {};
    const Surface rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0),
                      &SDL_FreeSurface);
    if (!rgb) return {};
    Decoded picture{rgb->w, rgb->h, {}};
    const auto* bytes = static_cast<const std::uint8_t*>(rgb->pixels);
    for (int y = 0; y < rgb->h; ++y) {
        // Rows start pitch bytes apart, which can be more than 3 * w because of padding.
        const auto* row = bytes + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
        for (int x = 0; x < rgb->w; ++x) {
            picture.pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
        }
    }
    return picture;
}

Decoded decodeEmbedded(const std::string& name) {
    const forms::Pixels embedded = art::pixels(name);
    Decoded picture{embedded.width, embedded.height, {}};
    for (const std::uint32_t word : embedded.words) {
        // Each cast keeps the low eight bits: 0x00FF9740 gives 255, 151, 64.
        picture.pixels.push_back({static_cast<std::uint8_t>(word >> 16),
                                  static_cast<std::uint8_t>(word >> 8),
                                  static_cast<std::uint8_t>(word)});
    }
    return picture;
}

Decoded decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file gives no bytes, so decode returns 0 x 0.
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    return decode(bytes);
}

std::string describe(Rgb colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}
