#include "present.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL.h>

#include "forms/application.h"
#include "forms/color.h"

namespace forms {

namespace {

Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

Uint32 converted(Uint32 pixel, const SDL_PixelFormat* from, const SDL_PixelFormat* to) {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, from, &r, &g, &b);
    return SDL_MapRGB(to, r, g, b);
}

}  // namespace

void putScaled(SDL_Surface* from, const Rect& rect, SDL_Surface* to, int s, int left, int top) {
    if (!from || !to || s < 1) return;
    const Rect source = rect.intersected({0, 0, from->w, from->h});
    const Rect dest =
        Rect{left, top, left + source.width() * s, top + source.height() * s}.intersected(
            {0, 0, to->w, to->h});
    if (source.empty() || dest.empty()) return;
    const bool same = from->format->format == to->format->format;
    // Unscaled, SDL converts whole rows at once (a browser's canvas wants another byte order
    // than the forms draw in; pixel by pixel the first frame took noticeably longer). Should
    // it fail, the loop below does it.
    if (s == 1 && !same) {
        const Uint32* in =
            row(from, source.top + (dest.top - top)) + source.left + (dest.left - left);
        if (SDL_ConvertPixels(dest.width(), dest.height(), from->format->format, in, from->pitch,
                              to->format->format, row(to, dest.top) + dest.left, to->pitch) == 0)
            return;
    }
    const auto bytes = static_cast<std::size_t>(dest.width()) * sizeof(Uint32);
    for (int y = dest.top; y < dest.bottom; ++y) {
        Uint32* out = row(to, y);
        // Every line of a block but its first repeats the line above.
        if (y > dest.top && (y - top) % s != 0) {
            std::memcpy(out + dest.left, row(to, y - 1) + dest.left, bytes);
            continue;
        }
        const Uint32* in = row(from, source.top + (y - top) / s);
        if (s == 1 && same) {
            std::memcpy(out + dest.left, in + source.left + (dest.left - left), bytes);
            continue;
        }
        // Pixel by pixel of the source, each written s times (the first block may be cut).
        const Uint32* p = in + source.left + (dest.left - left) / s;
        int repeat = s - (dest.left - left) % s;
        for (int x = dest.left; x < dest.right; ++p, repeat = s) {
            const Uint32 value = same ? *p : converted(*p, from->format, to->format);
            for (const int end = std::min(x + repeat, dest.right); x < end; ++x)
                out[x] = value;
        }
    }
}

SDL_Surface* windowSurface(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) throw StartupError(std::string("cannot draw into a window: ") + SDL_GetError());
    return surface;
}

SDL_Surface* surfaceOver(const Pixels& pixels) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.words.data()),
                                              pixels.width, pixels.height, 32, pixels.width * 4,
                                              SDL_PIXELFORMAT_RGB888);
}

SDL_Surface* newFormSurface(int width, int height) {
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    // Zeroed by calloc, not by SDL: large blocks come as the kernel's zero pages, which take
    // memory only where drawn, so a form never shown costs next to none.
    void* pixels = std::calloc(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 4);
    SDL_Surface* s =
        pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888)
               : nullptr;
    if (!s) {
        std::free(pixels);
        throw StartupError(std::string("cannot make a window's pixels: ") + SDL_GetError());
    }
    // The surface owns the pixels from here: SDL_FreeSurface frees them with SDL_free, which
    // is the C library's free.
    s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
    return s;
}

unsigned surfacePixel(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return black;
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(row(s, y)[x], s->format, &r, &g, &b);
    return rgb(r, g, b);
}

}  // namespace forms
