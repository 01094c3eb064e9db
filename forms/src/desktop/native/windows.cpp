// What every desktop with a native window per form shares (Linux, Windows): SDL's own wait,
// and SDL hands an address to the system's default opener.
#include <string>

#include <SDL.h>

#include "desktop/desktop.h"

namespace forms::desktop {

bool composesWindows() {
    return false;
}

// SDL starts the opener detached and passes the address as one argument, never through a
// shell; a missing opener is not reported, as wanted.
void openUrl(const std::string& url) {
    SDL_OpenURL(url.c_str());
}

// Returning from main() ends the program.
int finish(int status) {
    return status;
}

bool waitEvent(SDL_Event& event, int timeoutMs) {
    return SDL_WaitEventTimeout(&event, timeoutMs) != 0;
}

}  // namespace forms::desktop
