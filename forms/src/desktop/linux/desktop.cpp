// The Linux desktop: native Wayland where a compositor is named, X11 (or Xwayland) otherwise.
#include "desktop/desktop.h"

#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "desktop/linux/scalefactor.h"
#include "desktop/linux/videodriver.h"
#include "desktop/linux/wayland.h"
#include "forms/startuperror.h"

namespace forms::desktop {

namespace {

constexpr const char* noDisplay = "cannot open a window: no display (DISPLAY is not set)";

const char* variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Why neither the compositor nor the X display named could be reached.
std::string unreachable(const char* display, const char* wayland) {
    std::string what = "cannot open a window: cannot reach the ";
    if (wayland) what += std::string("Wayland display ") + wayland;
    if (wayland && display) what += " nor the ";
    if (display) what += std::string("display ") + display;
    if (!display) what += ", and DISPLAY is not set";
    return what;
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

bool nativeDesktop() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (strcasecmp(driver, "x11") == 0 || strcasecmp(driver, "wayland") == 0);
}

}  // namespace

void openVideo() {
    const char* asked = variable("SDL_VIDEODRIVER");
    const char* display = variable("DISPLAY");
    const char* wayland = variable("WAYLAND_DISPLAY");
    const std::vector<const char*> drivers = videoDrivers(asked, display, wayland);
    if (drivers.empty()) throw StartupError(noDisplay);
    // Every window is borderless: libdecor would draw nothing, yet say on stderr where it finds
    // no plugin. Without it SDL speaks plain xdg_toplevel on every compositor. A player's own
    // SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR still wins.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    // Named one by one, SDL tries only that driver: never its invisible offscreen one, which
    // it would otherwise fall back to by itself when no display is reachable.
    bool opened = false;
    for (const char* driver : drivers) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        opened = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (opened) break;
    }
    if (!opened) {
        throw StartupError(asked ? std::string("cannot open a window: ") + SDL_GetError()
                                 : unreachable(display, wayland));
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

// The window manager keeps the dialog above its owner (transient for it; on Wayland its
// parent, which SDL can name only once the dialog is shown, and a modal dialog where the
// compositor has a word for it, so that GNOME places it over its owner).
bool setOwner(SDL_Window* window, SDL_Window* owner) {
    // SDL's invisible drivers (offscreen) have no desktop to keep one window above another.
    if (!nativeDesktop()) return true;
    if (SDL_SetWindowModalFor(window, owner) != 0) return false;
    wayland::markModal(window);
    return true;
}

// The owner's input is held back by the application alone.
void releaseOwner(SDL_Window* window) {
    wayland::unmarkModal(window);
}

void focusWindow(SDL_Window* window) {
    SDL_SetWindowInputFocus(window);
}

void windowMade(SDL_Window* window) {
    wayland::windowMade(window);
}

// X11 window managers differ, and sway lets an owned window sink under its owner.
bool keepsDialogsAbove() {
    return wayland::keepsDialogsAbove();
}

}  // namespace forms::desktop
