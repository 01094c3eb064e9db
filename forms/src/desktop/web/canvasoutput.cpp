// The composed screen straight onto the page's canvas: its pixels are kept in the canvas's own
// byte order (R, G, B, A), so showing a part of them is one putImageData over the program's
// memory. SDL's window surface would copy the whole canvas through JavaScript on every push
// and then yield to the page.
#include <memory>
#include <span>
#include <string>

#include <SDL.h>
#include <emscripten.h>

#include "desktop/desktop.h"
#include "desktop/output.h"
#include "desktop/web/web.h"
#include "forms/startuperror.h"
#include "surfaces/surfaces.h"

namespace {

// clang-format off
EM_JS(void, putOnCanvas, (const void* pixels, int width, int height, int x, int y, int w, int h), {
    const canvas = Module.canvas;
    if (!Module.screenContext || Module.screenContext.canvas !== canvas) {
        Module.screenContext = canvas.getContext("2d");
    }
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Module.screenContext.putImageData(new ImageData(bytes, width, height), 0, 0, x, y, w, h);
});

// The page sizes and places the canvas by the part the shown windows cover.
EM_JS(void, showAreaInPage, (int x, int y, int w, int h), {
    if (Module.showArea) Module.showArea(x, y, w, h);
});

// The page reads touch gestures on this part of the canvas only; a drag of step pixels is one step.
EM_JS(void, gestureAreaInPage, (int x, int y, int w, int h, int step), {
    if (Module.gestureArea) Module.gestureArea(x, y, w, h, step);
});
// clang-format on

class CanvasOutput : public forms::ScreenOutput {
  public:
    explicit CanvasOutput(SDL_Window* window) : window_(window) {}

    SDL_Surface* surface() override {
        int w = 0;
        int h = 0;
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        if (surface_ && surface_->w == w && surface_->h == h) return surface_.get();
        // Every pixel composed onto it is opaque: SDL sets the alpha of what has none.
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
        if (!surface_) {
            throw forms::StartupError(std::string("cannot draw into a window: ") + SDL_GetError());
        }
        return surface_.get();
    }

    void push(std::span<const SDL_Rect> rects) override {
        if (!surface_) return;
        for (const SDL_Rect& r : rects)
            putOnCanvas(surface_->pixels, surface_->w, surface_->h, r.x, r.y, r.w, r.h);
        // The font renderer comes only after the first frame, which needs none.
        if (!shownOnce_ && !rects.empty()) {
            shownOnce_ = true;
            forms::desktop::startLoadingTextRenderer();
        }
    }

    void showArea(const SDL_Rect& area) override { showAreaInPage(area.x, area.y, area.w, area.h); }
    void gestureArea(const SDL_Rect& area, int step) override {
        gestureAreaInPage(area.x, area.y, area.w, area.h, step);
    }

  private:
    SDL_Window* window_;
    forms::SurfacePtr surface_;
    bool shownOnce_ = false;
};

}  // namespace

namespace forms::desktop {

std::unique_ptr<ScreenOutput> screenOutput(SDL_Window* window) {
    return std::make_unique<CanvasOutput>(window);
}

}  // namespace forms::desktop
