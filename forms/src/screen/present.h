#pragma once

#include <memory>

#include <SDL.h>

#include "forms/pixels.h"
#include "forms/rect.h"

namespace forms {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Copies rect of from (design pixels) onto to with each pixel an s × s block, the rect's
// top-left landing at (left, top) device pixels; whatever falls outside to is left out.
void putScaled(SDL_Surface* from, const Rect& rect, SDL_Surface* to, int s, int left, int top);

// The window's surface; throws StartupError when the window has none.
SDL_Surface* windowSurface(SDL_Window* window);

// A new 32-bit surface in the format every form draws in.
SDL_Surface* newFormSurface(int width, int height);

// A surface in the forms' format over the pixels themselves, which SDL then only reads as long
// as nobody draws into it; null when SDL cannot make one.
SDL_Surface* surfaceOver(const Pixels& pixels);

// The colour of a pixel of a 32-bit surface, as $00BBGGRR; black outside it.
unsigned surfacePixel(SDL_Surface* s, int x, int y);

}  // namespace forms
