// Where the fonts are embedded beside the renderer: the desktops' programs, and the browser's
// font renderer.
#include <string>

#include <SDL.h>

#include "desktop/textlibrary.h"

namespace forms {

TTF_Font* openEmbeddedFont(decltype(&TTF_OpenFontDPIRW) open, std::string_view stem, int height) {
    const auto bytes = embeddedFont(stem);
    if (bytes.empty()) {
        SDL_SetError("no embedded font %s", std::string(stem).c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // At 72 dpi a size in points is a size in pixels per em.
    return open(rw, 1, height, 72, 72);
}

}  // namespace forms
