// The font renderer in the browser is a program of its own (morbela-text.wasm, built from
// textrenderer.cpp), so that the page's program, which its first frame waits for, carries no
// FreeType and no fonts. It is fetched once the first frame is on the canvas; the first text
// waits for it. Its functions are reached through JavaScript, which copies strings and pixels
// between the two programs' memories.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <emscripten.h>

#include "desktop/desktop.h"
#include "desktop/textlibrary.h"
#include "desktop/web/web.h"

namespace {

// clang-format off
// Fetches the renderer into Module.text, unless it is here or on its way; now, or once what
// was drawn last is painted. A failed fetch is forgotten, so that the next call tries again.
EM_JS(void, fetchTextRenderer, (int afterPaint), {
    if (!Module.fetchTextRenderer) Module.fetchTextRenderer = () => {
        if (Module.text || Module.textRenderer) return;
        const script = () => new Promise((loaded, failed) => {
            if (typeof MorbelaText === "function") return loaded();
            const tag = document.createElement("script");
            tag.src = "morbela-text.js";
            tag.onload = () => loaded();
            tag.onerror = () => {
                tag.remove();
                failed(new Error("morbela-text.js could not be fetched"));
            };
            document.head.append(tag);
        });
        const program = () => MorbelaText({ print: Module.print, printErr: Module.printErr })
            .catch(error => { throw new Error("morbela-text.wasm: " + (error && error.message || error)); });
        Module.textRenderer = script()
            .then(program)
            .then(text => {
                // Runs use on a copy of the C string at address in the renderer's memory.
                Module.withTextString = (address, use) => {
                    let end = address;
                    while (HEAPU8[end]) ++end;
                    const copy = text._malloc(end - address + 1);
                    text.HEAPU8.set(HEAPU8.subarray(address, end + 1), copy);
                    try {
                        return use(copy);
                    } finally {
                        text._free(copy);
                    }
                };
                // Where measures and shapes come back, kept for every call.
                Module.textScratch = text._malloc(20);
                Module.text = text;
            }, error => {
                Module.textRenderer = null;
                Module.textRendererError = String(error && error.message || error);
            });
    };
    if (afterPaint) {
        requestAnimationFrame(() => setTimeout(Module.fetchTextRenderer));
    } else {
        Module.fetchTextRenderer();
    }
});

// Waits until the renderer is here: 1 when it is, 0 with the last failure in error. A phone's
// network may drop for a moment, so a failed fetch is tried again before it counts.
EM_ASYNC_JS(int, awaitTextRenderer, (char* error, int size), {
    const attempts = 3, pauseMs = 1000;
    for (let attempt = 1; ; attempt++) {
        Module.fetchTextRenderer();
        await Module.textRenderer;
        if (Module.text) return 1;
        if (attempt === attempts) {
            stringToUTF8(Module.textRendererError, error, size);
            return 0;
        }
        await new Promise(resolve => setTimeout(resolve, pauseMs));
    }
});

EM_JS(int, textInit, (), { return Module.text._TTF_Init(); });
EM_JS(void, textQuit, (), { Module.text._TTF_Quit(); });
EM_JS(void, textCloseFont, (TTF_Font* font), { Module.text._TTF_CloseFont(font); });
EM_JS(void, textSetFontStyle, (TTF_Font* font, int style), {
    Module.text._TTF_SetFontStyle(font, style);
});
EM_JS(int, textFontHeight, (const TTF_Font* font), { return Module.text._TTF_FontHeight(font); });

EM_JS(TTF_Font*, textOpenFont, (const char* stem, int height), {
    return Module.withTextString(stem, copy => Module.text._openFont(copy, height));
});

EM_JS(int, textSizeUTF8, (TTF_Font* font, const char* text, int* w, int* h), {
    const t = Module.text, size = Module.textScratch;
    const result = Module.withTextString(text, copy => t._TTF_SizeUTF8(font, copy, size, size + 4));
    if (w) HEAP32[w >> 2] = t.HEAP32[size >> 2];
    if (h) HEAP32[h >> 2] = t.HEAP32[(size + 4) >> 2];
    return result;
});

// Draws in the renderer's memory; shape receives width, height, pitch, pixels and format there.
EM_JS(void*, textRender, (TTF_Font* font, const char* text, unsigned rgb, int* shape), {
    const t = Module.text, out = Module.textScratch;
    const drawn = Module.withTextString(text, copy => t._renderBlended(font, copy, rgb, out));
    HEAP32.set(t.HEAP32.subarray(out >> 2, (out >> 2) + 5), shape >> 2);
    return drawn;
});

// Copies rows of pixels that textRender drew into pixels of this program.
EM_JS(void, textCopy, (const void* from, int pitch, int rows, void* to, int toPitch), {
    const t = Module.text;
    const bytes = Math.min(pitch, toPitch);
    for (let y = 0; y < rows; y++) {
        const row = from + y * pitch;
        HEAPU8.set(t.HEAPU8.subarray(row, row + bytes), to + y * toPitch);
    }
});
EM_JS(void, textFreeDrawn, (void* drawn), { Module.text._freeSurface(drawn); });
// clang-format on

SDL_Surface* renderBlended(TTF_Font* font, const char* text, SDL_Color color) {
    int shape[5] = {};
    void* drawn =
        textRender(font, text, (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b, shape);
    if (!drawn) return nullptr;
    const auto [w, h, pitch, pixels, format] = shape;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, static_cast<Uint32>(format));
    if (surface) {
        textCopy(reinterpret_cast<const void*>(static_cast<uintptr_t>(pixels)), pitch, h,
                 surface->pixels, surface->pitch);
    }
    textFreeDrawn(drawn);
    return surface;
}

}  // namespace

namespace forms::desktop {

void startLoadingTextRenderer() {
    fetchTextRenderer(1);
}

TextLibrary loadTextLibrary() {
    fetchTextRenderer(0);
    char error[256] = {};
    if (!awaitTextRenderer(error, sizeof error)) {
        endWithError(std::string("cannot load the font renderer: ") + error);
        std::abort();  // not reached
    }
    TextLibrary lib;
    lib.init = &textInit;
    lib.quit = &textQuit;
    lib.openFont = [](std::string_view stem, int height) {
        return textOpenFont(std::string(stem).c_str(), height);
    };
    lib.closeFont = &textCloseFont;
    lib.setFontStyle = &textSetFontStyle;
    lib.fontHeight = &textFontHeight;
    lib.sizeUTF8 = &textSizeUTF8;
    lib.renderBlended = &renderBlended;
    return lib;
}

}  // namespace forms::desktop
