#include "surfaces/surfaces.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "forms/startuperror.h"

namespace forms {

void SurfaceFree::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Color surfacePixel(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return black;
    return unmapped(s, row(s, y)[x]);
}

SDL_Surface* windowSurface(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) throw StartupError(std::string("cannot draw into a window: ") + SDL_GetError());
    return surface;
}

SDL_Surface* surfaceOver(const Pixels& pixels) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.words.data()),
                                              pixels.width, pixels.height, 32, pixels.width * 4,
                                              formFormat);
}

SDL_Surface* newFormSurface(int width, int height) {
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    // Zeroed by calloc, not by SDL: large blocks come as the kernel's zero pages, which take
    // memory only where drawn, so a form never shown costs next to none.
    void* pixels = std::calloc(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 4);
    SDL_Surface* s =
        pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, formFormat) : nullptr;
    if (!s) {
        std::free(pixels);
        throw StartupError(std::string("cannot make a window's pixels: ") + SDL_GetError());
    }
    // The surface owns the pixels from here: SDL_FreeSurface frees them with SDL_free, which
    // is the C library's free.
    s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
    return s;
}

}  // namespace forms
