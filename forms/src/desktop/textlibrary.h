#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include <SDL_ttf.h>

namespace forms {

// The embedded font files, by file stem ("MorbelaSans-Bold"); empty for an unknown stem.
std::span<const unsigned char> embeddedFont(std::string_view stem);

// The font renderer's functions. Where it is a library or a program of its own it is loaded
// when the first text is measured or drawn: the main window shows no text, and its first frame
// need not wait for FreeType and the fonts.
struct TextLibrary {
    struct Unload {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, Unload> handle;  // set where the renderer is a shared library

    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    // The embedded font of that file stem at a size in pixels per em; null when it cannot.
    std::function<TTF_Font*(std::string_view stem, int height)> openFont;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontStyle) setFontStyle = nullptr;
    decltype(&TTF_FontHeight) fontHeight = nullptr;
    decltype(&TTF_SizeUTF8) sizeUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) renderBlended = nullptr;
};

// Opens an embedded font with the renderer's TTF_OpenFontDPIRW.
TTF_Font* openEmbeddedFont(decltype(&TTF_OpenFontDPIRW) open, std::string_view stem, int height);

}  // namespace forms
