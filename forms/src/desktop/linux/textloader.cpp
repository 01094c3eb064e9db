// The font renderer as a shared library, loaded on first use.
#include "desktop/linux/textloader.h"

#include <string>

#include <SDL.h>

#include "desktop/desktop.h"
#include "forms/startuperror.h"

namespace forms::desktop {

namespace {

// SDL_GetError() tells of the latest failure, so this is called straight after the SDL call that
// failed.
[[noreturn]] void cannotLoad() {
    throw StartupError(std::string("cannot load the font renderer: ") + SDL_GetError());
}

// Function is deduced from the pointer passed in, so the cast follows SDL_ttf's declaration; the
// lookup goes by name alone and cannot notice a different signature.
template <class Function>
void resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
    if (!function) cannotLoad();
}

}  // namespace

TextLibrary loadTextLibraryFrom(const char* file) {
    TextLibrary lib;
    // lib owns the handle before any lookup, so a throw from resolve() still passes it to Unload.
    lib.handle.reset(SDL_LoadObject(file));
    void* handle = lib.handle.get();
    if (!handle) cannotLoad();
    resolve(handle, "TTF_Init", lib.init);
    resolve(handle, "TTF_Quit", lib.quit);
    decltype(&TTF_OpenFontDPIRW) open = nullptr;
    resolve(handle, "TTF_OpenFontDPIRW", open);
    // The lambda copies the pointer, which is good only while the library behind handle stays
    // loaded.
    lib.openFont = [open](std::string_view stem, int height) {
        return openEmbeddedFont(open, stem, height);
    };
    resolve(handle, "TTF_CloseFont", lib.closeFont);
    resolve(handle, "TTF_SetFontStyle", lib.setFontStyle);
    resolve(handle, "TTF_FontHeight", lib.fontHeight);
    resolve(handle, "TTF_SizeUTF8", lib.sizeUTF8);
    resolve(handle, "TTF_RenderUTF8_Blended", lib.renderBlended);
    return lib;
}

TextLibrary loadTextLibrary() {
    return loadTextLibraryFrom(MORBELA_TEXT_LIBRARY);
}

}  // namespace forms::desktop
