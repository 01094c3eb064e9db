// Windows: SDL reaches the system's own window, tick and shell calls; a GUI program has no
// terminal, so a failed start is told in a message box.
#include "desktop/desktop.h"

#include <string>

#include <SDL.h>

#include "forms/application.h"

namespace forms::desktop {

void openVideo() {
    // main() is the program's own, not SDL's (SDL_MAIN_HANDLED): SDL starts only when told.
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw StartupError(std::string("cannot open a window: ") + SDL_GetError());
    }
    // Software window surfaces (GDI): exact pixels, no graphics driver needed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void reportStartupError(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

int scale(SDL_Window*) {
    return 1;
}

// Nothing can be lost: the window system is part of the process's own session.
void watchDisplay(const std::string&) {}
void unwatchDisplay() {}
void quietDisplay() {}

}  // namespace forms::desktop
