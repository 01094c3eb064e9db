// Where the font renderer is linked into the program (Windows).
#include "desktop/textlibrary.h"
#include "desktop/desktop.h"

namespace forms::desktop {

TextLibrary loadTextLibrary() {
    TextLibrary lib;
    lib.init = &TTF_Init;
    lib.quit = &TTF_Quit;
    lib.openFont = [](std::string_view stem, int height) {
        return openEmbeddedFont(&TTF_OpenFontDPIRW, stem, height);
    };
    lib.closeFont = &TTF_CloseFont;
    lib.setFontStyle = &TTF_SetFontStyle;
    lib.fontHeight = &TTF_FontHeight;
    lib.sizeUTF8 = &TTF_SizeUTF8;
    lib.renderBlended = &TTF_RenderUTF8_Blended;
    return lib;
}

}  // namespace forms::desktop
