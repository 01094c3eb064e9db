/*
 * Hands out SDL's surface of a window and pushes the given rectangles of it to the display.
 */
#include "output.h"

#include <SDL.h>

#include "present.h"

namespace forms {

namespace {

class WindowSurfaceOutput : public ScreenOutput {
  public:
    explicit WindowSurfaceOutput(SDL_Window* window) : window_(window) {}

    // Fetched on each call rather than kept, as SDL invalidates the surface when the window is
    // resized.
    SDL_Surface* surface() override { return windowSurface(window_); }
    void push(std::span<const SDL_Rect> rects) override {
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }

  private:
    SDL_Window* window_;
};

}  // namespace

std::unique_ptr<ScreenOutput> windowSurfaceOutput(SDL_Window* window) {
    return std::make_unique<WindowSurfaceOutput>(window);
}

}  // namespace forms
