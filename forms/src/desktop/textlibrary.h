#pragma once

#include <memory>

#include <SDL_ttf.h>

namespace forms {

// The font renderer's functions. Where it is a shared library of its own it is loaded when the
// first text is measured or drawn: the main window shows no text, and its first frame need not
// wait for FreeType and HarfBuzz.
struct TextLibrary {
    struct Unload {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, Unload> handle;  // null where the renderer is linked in

    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFontDPIRW) openFont = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontStyle) setFontStyle = nullptr;
    decltype(&TTF_FontHeight) fontHeight = nullptr;
    decltype(&TTF_SizeUTF8) sizeUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) renderBlended = nullptr;
};

}  // namespace forms
