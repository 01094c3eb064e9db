// The browser: SDL has one canvas, on which every form is composed; waiting yields to the
// page (Asyncify), so timers and input keep flowing while the game's own loops run.
#include "desktop/desktop.h"

#include <cstdio>
#include <string>

#include <SDL.h>

#include "forms/application.h"

namespace forms::desktop {

void openVideo() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw StartupError(std::string("cannot open a window: ") + SDL_GetError());
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void reportStartupError(const std::string& title, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

int scale() {
    return 1;
}

bool composesWindows() {
    return true;
}

bool waitEvent(SDL_Event& event, int timeoutMs) {
    return SDL_WaitEventTimeout(&event, timeoutMs) != 0;
}

void watchDisplay(const std::string&) {}
void unwatchDisplay() {}
void quietDisplay() {}

}  // namespace forms::desktop
