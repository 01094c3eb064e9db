#pragma once

#include <cstdint>
#include <memory>

#include <SDL.h>

#include "forms/color.h"
#include "forms/pixels.h"
#include "forms/surfaceptr.h"

// What every layer above needs of SDL's surfaces and windows: owning pointers, the format the
// forms draw in, and reading and writing 32-bit pixels.
namespace forms {

struct WindowDestroy {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDestroy>;

// The format of every form's surface and every picture's bitmap.
constexpr Uint32 formFormat = SDL_PIXELFORMAT_RGB888;

// Row y of a 32-bit surface.
inline Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// A colour in a surface's own pixel format, and back.
inline Uint32 mapped(const SDL_Surface* s, Color c) {
    return SDL_MapRGB(s->format, redOf(c), greenOf(c), blueOf(c));
}
inline Color unmapped(const SDL_Surface* s, Uint32 pixel) {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return rgb(r, g, b);
}

// The colour of a pixel of a 32-bit surface; black outside it.
Color surfacePixel(SDL_Surface* s, int x, int y);

// The window's surface; throws StartupError when the window has none.
SDL_Surface* windowSurface(SDL_Window* window);

// A new surface in the forms' format; throws StartupError when there is no memory for it.
SDL_Surface* newFormSurface(int width, int height);

// A surface in the forms' format over the pixels themselves, which SDL then only reads as long
// as nobody draws into it; null when SDL cannot make one.
SDL_Surface* surfaceOver(const Pixels& pixels);

}  // namespace forms
