#pragma once

#include <span>

struct SDL_Rect;
struct SDL_Surface;

namespace forms {

// Where a composed screen's pixels reach the display: a surface as large as the window, in
// device pixels, and a way to show parts of it. Each platform has its own.
class ScreenOutput {
  public:
    virtual ~ScreenOutput() = default;

    // The surface to compose into; made anew once the window's size changed. Throws
    // StartupError when there is none.
    virtual SDL_Surface* surface() = 0;
    // Shows these rectangles of the surface.
    virtual void push(std::span<const SDL_Rect> rects) = 0;
    // The part of the surface that shown windows cover now; the rest is background. An output
    // that shows the whole surface anyway ignores it.
    virtual void showArea(const SDL_Rect&) {}
    // The part of the surface on which a touch screen's gestures are read, and how far a drag
    // goes on it for one step; an empty area: nowhere. An output without gestures ignores it.
    virtual void gestureArea(const SDL_Rect&, int /*step*/) {}
};

}  // namespace forms
