// The browser's font renderer: SDL2_ttf with FreeType and the embedded fonts, built as a program
// of its own (morbela-text.wasm). The page's program loads it after its first frame and calls
// these and the exported TTF_ functions through JavaScript (textlibrary.cpp), handing strings
// and pixels across the two programs' memories.
#include <cstdint>

#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include "desktop/textlibrary.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE TTF_Font* openFont(const char* stem, int height) {
    return forms::openEmbeddedFont(&TTF_OpenFontDPIRW, stem, height);
}

// TTF_RenderUTF8_Blended, with the colour as 0xRRGGBB; shape receives the surface's width,
// height, pitch, pixels and pixel format. Null when nothing could be drawn.
EMSCRIPTEN_KEEPALIVE SDL_Surface* renderBlended(TTF_Font* font, const char* text, Uint32 rgb,
                                                int* shape) {
    const SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                          static_cast<Uint8>(rgb), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, color);
    if (!surface) return nullptr;
    shape[0] = surface->w;
    shape[1] = surface->h;
    shape[2] = surface->pitch;
    shape[3] = static_cast<int>(reinterpret_cast<uintptr_t>(surface->pixels));
    shape[4] = static_cast<int>(surface->format->format);
    return surface;
}

EMSCRIPTEN_KEEPALIVE void freeSurface(SDL_Surface* surface) {
    SDL_FreeSurface(surface);
}

}  // extern "C"
