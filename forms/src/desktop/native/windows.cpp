// What every desktop with a native window per form shares (Linux, Windows): SDL's own wait,
// SDL hands an address to the system's default opener, and a composed screen (asked for by
// tests) shows through SDL's window surface.
#include <memory>
#include <string>

#include <SDL.h>

#include "desktop/desktop.h"
#include "screen/output.h"

namespace forms::desktop {

bool composesWindows() {
    return false;
}

std::unique_ptr<ScreenOutput> screenOutput(SDL_Window* window) {
    return windowSurfaceOutput(window);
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
