// The Linux desktop: X11 (or Xwayland) by preference, native Wayland when it is all there is.
#include "desktop/desktop.h"

#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "desktop/linux/scalefactor.h"
#include "forms/startuperror.h"

namespace forms::desktop {

namespace {

constexpr const char* noDisplay = "cannot open a window: no display (DISPLAY is not set)";

// SDL picks the invisible offscreen driver by itself when no display is reachable;
// that is only wanted when asked for by name.
bool silentFallback(const char* driver) {
    const bool invisible = strcasecmp(driver, "offscreen") == 0 || strcasecmp(driver, "dummy") == 0;
    if (!invisible) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || strcasecmp(asked, driver) != 0;
}

// The resources the desktop has put on the display (RESOURCE_MANAGER), read on SDL's connection
// where a window lends it: a connection of our own would cost the start a few milliseconds.
std::string xResources(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        const char* resources = XResourceManagerString(info.info.x11.display);
        return resources ? resources : "";
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    const char* resources = XResourceManagerString(display);
    std::string copy = resources ? resources : "";
    XCloseDisplay(display);
    return copy;
}

}  // namespace

void openVideo() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!driver && !display && !wayland) throw StartupError(noDisplay);
    // With an X display named, use it or fail, rather than try other drivers first; under a
    // Wayland session that is the session's Xwayland.
    if (!driver && display) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    const std::string unreachable =
        display ? std::string("cannot open a window: cannot reach the display ") + display
                : std::string("cannot open a window: cannot reach the Wayland display ") +
                      (wayland ? wayland : "") + ", and DISPLAY is not set";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw StartupError(!driver && display
                               ? unreachable
                               : std::string("cannot open a window: ") + SDL_GetError());
    }
    if (silentFallback(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        throw StartupError(display || wayland ? unreachable : noDisplay);
    }
    // Software window surfaces: otherwise SDL goes through OpenGL, which costs start-up time,
    // memory and CPU, and loses the modal hint. Native Wayland has no software surfaces; there
    // SDL must draw through a texture (read when the first window surface is made).
    if (strcasecmp(SDL_GetCurrentVideoDriver(), "wayland") != 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
}

void reportStartupError(const std::string& title, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

int scale(SDL_Window* window) {
    // Native Wayland scales a window itself, and SDL hands a high-DPI window the output's pixels
    // (nearest neighbour): scaling here as well would do it twice. Only X11 desktops are asked.
    if (strcasecmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return 1;
    return scaleFactor(std::getenv("GDK_SCALE"), xResources(window).c_str());
}

// The window manager keeps the dialog above its owner (transient for it).
void setOwner(SDL_Window* window, SDL_Window* owner) {
    SDL_SetWindowModalFor(window, owner);
}

// The owner's input is held back by the application alone.
void releaseOwner(SDL_Window*) {}

void focusWindow(SDL_Window* window) {
    SDL_SetWindowInputFocus(window);
}

}  // namespace forms::desktop
