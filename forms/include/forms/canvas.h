#pragma once

#include <functional>

#include "forms/color.h"
#include "forms/rect.h"

struct SDL_Surface;

namespace forms {

struct Pen {
    Color color = black;
};

struct Brush {
    Color color = white;
};

// Draws into a pixel surface: a picture's bitmap, or a form's window surface seen through
// an origin and a clip (a form's own canvas, a paint box). All coordinates are relative to
// the origin; nothing is drawn outside the clip.
class Canvas {
  public:
    Pen pen;
    Brush brush;

    // A line paints its start pixel and stops before its end point.
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    // Outline in the pen colour; the inside is left as it is.
    void rectangle(const Rect& r);
    void rectangle(int left, int top, int right, int bottom) {
        rectangle(Rect{left, top, right, bottom});
    }
    // Fills with the brush colour.
    void fillRect(const Rect& r);
    // Copies pixels; a source of another size is stretched (nearest pixel).
    void copyRect(const Rect& dest, const Canvas& source, const Rect& sourceRect);

    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    // Size of the drawable area (the clip's extent from the origin).
    int width() const { return clip_.width(); }
    int height() const { return clip_.height(); }

    // --- for the forms layer itself ---
    using DrawnHandler = std::function<void(const Rect& surfaceRect)>;
    Canvas() = default;
    // origin and clip are in surface pixels; limit (optional) further restricts drawing
    // while a form repaints one region.
    void bind(SDL_Surface* surface, int originX, int originY, const Rect& clip,
              const Rect* limit = nullptr);
    void onDrawn(DrawnHandler handler) { drawn_ = std::move(handler); }
    SDL_Surface* surface() const { return surface_; }
    Rect surfaceClip() const;
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    // Copies source pixels (surface coordinates) onto dest (canvas coordinates), optionally
    // leaving out every pixel of the key colour.
    void blit(SDL_Surface* source, const Rect& sourceRect, const Rect& dest,
              const Color* transparentKey = nullptr);
    // Blends a text surface with alpha (as SDL_ttf renders it) at (x, y).
    void blend(SDL_Surface* source, int x, int y);

  private:
    void plot(int x, int y, Color c);
    void drawn(const Rect& canvasRect);

    SDL_Surface* surface_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
    Rect clip_;                    // canvas coordinates
    const Rect* limit_ = nullptr;  // surface coordinates
    int penX_ = 0;
    int penY_ = 0;
    DrawnHandler drawn_;
};

}  // namespace forms
