#include "screen/scaling.h"

#include <algorithm>
#include <cstring>

#include "surfaces/surfaces.h"

namespace forms {

namespace {

Uint32 converted(Uint32 pixel, const SDL_Surface* from, const SDL_Surface* to) {
    return mapped(to, unmapped(from, pixel));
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
            const Uint32 value = same ? *p : converted(*p, from, to);
            for (const int end = std::min(x + repeat, dest.right); x < end; ++x)
                out[x] = value;
        }
    }
}

}  // namespace forms
