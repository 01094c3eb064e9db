/*
 * Draws pixels, lines, outlines, filled areas and bitmaps on an SDL surface that bind() attaches.
 * Callers give canvas coordinates; each drawing method adds the origin to get surface coordinates
 * and keeps within surfaceClip(), which is worked out anew from the bound state. After painting,
 * the public drawing methods hand the touched area to drawn(), which passes it on in surface
 * coordinates when a listener is set. Rectangles are half-open: right and bottom lie one past the
 * last pixel.
 */
#include "forms/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "surfaces/surfaces.h"

namespace forms {

namespace {

// No surface gives an empty rectangle, so surfaceClip() is empty too and an unbound canvas paints
// nothing.
Rect boundsOf(const SDL_Surface* s) {
    return s ? Rect{0, 0, s->w, s->h} : Rect{};
}

// Every surface of this layer holds 32-bit pixels: the window surfaces of the drivers we
// run on, and the bitmaps, which are converted on loading.
bool usable(const SDL_Surface* s) {
    return s && s->format->BytesPerPixel == 4;
}

}  // namespace

// The clip is in canvas coordinates, the limit in surface coordinates. The limit is kept as a
// pointer and read on each draw, so its rectangle must outlive its use here; null means no further
// limit.
void Canvas::bind(SDL_Surface* surface, int originX, int originY, const Rect& clip,
                  const Rect* limit) {
    surface_ = surface;
    originX_ = originX;
    originY_ = originY;
    clip_ = clip;
    limit_ = limit;
}

// With origin (10, 5), a clip of {0, 0, 50, 20} becomes {10, 5, 60, 25}, and a surface 40 wide and
// 30 high cuts that to {10, 5, 40, 25}.
Rect Canvas::surfaceClip() const {
    Rect r = clip_.moved(originX_, originY_).intersected(boundsOf(surface_));
    return limit_ ? r.intersected(*limit_) : r;
}

// Takes canvas coordinates but reports surface coordinates, cut to what could really be painted;
// an area wholly clipped away is not reported.
void Canvas::drawn(const Rect& canvasRect) {
    if (!drawn_) return;
    const Rect r = canvasRect.moved(originX_, originY_).intersected(surfaceClip());
    if (!r.empty()) drawn_(r);
}

// Reports nothing itself: lineTo() calls it for each pixel and reports the whole line once.
void Canvas::plot(int x, int y, Color c) {
    const int sx = x + originX_;
    const int sy = y + originY_;
    if (!usable(surface_) || !surfaceClip().contains(sx, sy)) return;
    row(surface_, sy)[sx] = mapped(surface_, c);
}

// Reading is bounded by the surface alone, not by the clip, so pixels outside the clip can still
// be read.
Color Canvas::pixel(int x, int y) const {
    const int sx = x + originX_;
    const int sy = y + originY_;
    if (!usable(surface_) || !boundsOf(surface_).contains(sx, sy)) return black;
    return unmapped(surface_, row(surface_, sy)[sx]);
}

void Canvas::setPixel(int x, int y, Color c) {
    plot(x, y, c);
    drawn({x, y, x + 1, y + 1});
}

void Canvas::moveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::lineTo(int x, int y) {
    // Bresenham; the end point itself stays unpainted so joined lines meet without overlap.
    const int dx = std::abs(x - penX_);
    // The negative dy lets one error term serve both axes. From (0, 0) to (3, 1), dx is 3, dy is
    // -1 and err starts at 2; the loop paints (0, 0), (1, 0) and (2, 1).
    const int dy = -std::abs(y - penY_);
    const int stepX = penX_ < x ? 1 : -1;
    const int stepY = penY_ < y ? 1 : -1;
    int err = dx + dy;
    int cx = penX_;
    int cy = penY_;
    while (cx != x || cy != y) {
        plot(cx, cy, pen.color);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            cy += stepY;
        }
    }
    // Must come before moveTo(), which overwrites the start point. The + 1 makes the half-open
    // area include the far row and column.
    drawn({std::min(penX_, x), std::min(penY_, y), std::max(penX_, x) + 1, std::max(penY_, y) + 1});
    moveTo(x, y);
}

void Canvas::rectangle(const Rect& r) {
    if (r.empty()) return;
    // The four edges as runs of pixels, each clipped once: a grid of many outlines is drawn
    // this way on every full repaint.
    if (usable(surface_)) {
        const Rect clip = surfaceClip();
        const Uint32 p = mapped(surface_, pen.color);
        const Rect s = r.moved(originX_, originY_);
        const auto run = [&](int y, int left, int right) {
            if (y < clip.top || y >= clip.bottom) return;
            Uint32* line = row(surface_, y);
            for (int x = std::max(left, clip.left); x < std::min(right, clip.right); ++x)
                line[x] = p;
        };
        const auto column = [&](int x, int top, int bottom) {
            if (x < clip.left || x >= clip.right) return;
            for (int y = std::max(top, clip.top); y < std::min(bottom, clip.bottom); ++y)
                row(surface_, y)[x] = p;
        };
        // The last row and column are one inside bottom and right: {0, 0, 4, 3} paints rows 0 and
        // 2 and columns 0 and 3.
        run(s.top, s.left, s.right);
        run(s.bottom - 1, s.left, s.right);
        column(s.left, s.top, s.bottom);
        column(s.right - 1, s.top, s.bottom);
    }
    drawn(r);
}

void Canvas::fillRect(const Rect& r) {
    if (!surface_) return;
    const Rect s = r.moved(originX_, originY_).intersected(surfaceClip());
    if (s.empty()) return;
    const SDL_Rect area{s.left, s.top, s.width(), s.height()};
    SDL_FillRect(surface_, &area, mapped(surface_, brush.color));
    drawn(r);
}

void Canvas::copyRect(const Rect& dest, const Canvas& source, const Rect& sourceRect) {
    // The source's origin is applied, but its clip is not: whatever its surface holds can be
    // copied.
    blit(source.surface_, sourceRect.moved(source.originX_, source.originY_), dest);
}

void Canvas::blit(SDL_Surface* source, const Rect& sourceRect, const Rect& dest,
                  const Color* transparentKey) {
    if (!usable(source) || !usable(surface_) || sourceRect.empty() || dest.empty()) return;
    const Rect target = dest.moved(originX_, originY_).intersected(surfaceClip());
    if (target.empty()) return;
    const Rect sourceBounds = boundsOf(source);
    const bool sameFormat = source->format->format == surface_->format->format;
    const bool keyed = transparentKey != nullptr;
    // The key is compared without the alpha bits, so a pixel of the key colour is left out
    // whatever its alpha.
    const Uint32 colourBits = source->format->Rmask | source->format->Gmask | source->format->Bmask;
    const Uint32 key = keyed ? mapped(source, *transparentKey) & colourBits : 0;
    // Nearest pixel, sampled at pixel centres; equal sizes copy one to one.
    const long long sw = sourceRect.width();
    const long long sh = sourceRect.height();
    const long long dw = dest.width();
    const long long dh = dest.height();
    const int destLeft = dest.left + originX_;
    const int destTop = dest.top + originY_;
    // Copying within one surface takes the loop below, because memcpy must not be given
    // overlapping rows.
    if (sw == dw && sh == dh && sameFormat && !keyed && source != surface_) {
        // One to one: each row is a straight copy of the source pixels that exist.
        const int shift = sourceRect.left - destLeft;
        // Adding shift to a target column gives its source column. With sourceRect.left 5 and
        // destLeft 20, shift is -15; a source 10 wide then limits the copy to columns 15 to 25, so
        // no pixel outside it is read.
        const int left = std::max(target.left, sourceBounds.left - shift);
        const int right = std::min(target.right, sourceBounds.right - shift);
        for (int y = target.top; y < target.bottom && left < right; ++y) {
            const int sy = sourceRect.top + (y - destTop);
            if (sy < sourceBounds.top || sy >= sourceBounds.bottom) continue;
            std::memcpy(row(surface_, y) + left, row(source, sy) + left + shift,
                        static_cast<std::size_t>(right - left) * sizeof(Uint32));
        }
        drawn(dest);
        return;
    }
    for (int y = target.top; y < target.bottom; ++y) {
        // Doubling keeps the half-pixel centre in whole numbers: 2 source rows over 4 target rows
        // give 0, 0, 1, 1, and 4 over 2 give 1, 3. Offsets count from the unclipped destTop, so
        // clipping does not shift the picture.
        const int sy = sourceRect.top + static_cast<int>((2 * (y - destTop) + 1) * sh / (2 * dh));
        if (sy < sourceBounds.top || sy >= sourceBounds.bottom) continue;
        const Uint32* from = row(source, sy);
        Uint32* to = row(surface_, y);
        for (int x = target.left; x < target.right; ++x) {
            const int sx =
                sourceRect.left + static_cast<int>((2 * (x - destLeft) + 1) * sw / (2 * dw));
            if (sx < sourceBounds.left || sx >= sourceBounds.right) continue;
            const Uint32 p = from[sx];
            if (keyed && (p & colourBits) == key) continue;
            to[x] = sameFormat ? p : mapped(surface_, unmapped(source, p));
        }
    }
    drawn(dest);
}

void Canvas::blend(SDL_Surface* source, int x, int y) {
    if (!source || !surface_) return;
    const Rect clip = surfaceClip();
    if (clip.empty()) return;
    // SDL clips a blit to the target's own clip rectangle, so ours is set for the call and the
    // former one put back afterwards.
    SDL_Rect old;
    SDL_GetClipRect(surface_, &old);
    const SDL_Rect limit{clip.left, clip.top, clip.width(), clip.height()};
    SDL_SetClipRect(surface_, &limit);
    SDL_Rect at{x + originX_, y + originY_, source->w, source->h};
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(source, nullptr, surface_, &at);
    SDL_SetClipRect(surface_, &old);
    // Uses x and y again rather than at, which SDL_BlitSurface overwrites with the clipped area.
    drawn({x, y, x + source->w, y + source->h});
}

}  // namespace forms
