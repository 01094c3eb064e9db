// What Linux and Windows share, each form having a native window of its own: SDL's own wait,
// SDL handing an address to the system's default opener, and SDL's window surface as the
// output of a composed screen (which tests ask for).
#include <memory>
#include <string>

#include <SDL.h>

#include "desktop/desktop.h"
#include "desktop/output.h"
#include "surfaces/surfaces.h"

namespace forms::desktop {

namespace {

class WindowSurfaceOutput : public ScreenOutput {
  public:
    explicit WindowSurfaceOutput(SDL_Window* window) : window_(window) {}

    SDL_Surface* surface() override { return windowSurface(window_); }
    void push(std::span<const SDL_Rect> rects) override {
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }

  private:
    SDL_Window* window_;
};

}  // namespace

bool composesWindows() {
    return false;
}

std::unique_ptr<ScreenOutput> screenOutput(SDL_Window* window) {
    return std::make_unique<WindowSurfaceOutput>(window);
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

bool hidesProgram(const SDL_Event&) {
    return false;
}

bool readsGamepads() {
    return true;
}

std::optional<int> gamepadKey(const SDL_Event&) {
    return std::nullopt;
}

}  // namespace forms::desktop
