#pragma once

#include <memory>
#include <span>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace forms {

// Where the composed screen's pixels reach the display: a surface as large as the window, in
// device pixels, and a way to show parts of it.
class ScreenOutput {
  public:
    virtual ~ScreenOutput() = default;

    // The surface to compose into; made anew once the window's size changed. Throws
    // StartupError when there is none.
    virtual SDL_Surface* surface() = 0;
    // Shows these rectangles of the surface.
    virtual void push(std::span<const SDL_Rect> rects) = 0;
};

// SDL's own surface of the window, shown by SDL.
std::unique_ptr<ScreenOutput> windowSurfaceOutput(SDL_Window* window);

}  // namespace forms
