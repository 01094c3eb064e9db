// Windows: SDL reaches the system's own window, tick and shell calls; a GUI program has no
// terminal, so a failed start is told in a message box.
#include "desktop/desktop.h"

#include <string>

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include "desktop/scalerule.h"
#include "forms/startuperror.h"

namespace {

HWND handleOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
    return info.info.win.window;
}

}  // namespace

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

// The effective DPI of the monitor the window is on, as its display settings give it (100 % is 96).
// Windows answers 96 to a program that does not declare itself DPI-aware (its manifest does) and
// stretches its windows instead, blurred. A window moved to another monitor later keeps its
// pixels: with its own DPI scaling off (the default), SDL keeps a window's client size when the
// DPI changes.
int scale(SDL_Window* window) {
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    float dpi = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0) return 1;
    return scaleForDpi(dpi);
}

// SDL makes no dialog modal here. As Windows' own dialogs: an owned window stays above its owner,
// and the owner is disabled, so a click on it neither activates it nor raises it over the
// dialog it waits for.
bool setOwner(SDL_Window* window, SDL_Window* owner) {
    HWND dialog = handleOf(window);
    HWND ownerHandle = handleOf(owner);
    if (!dialog || !ownerHandle) {
        SDL_SetError("the dialog or its owner has no window");
        return false;
    }
    SetWindowLongPtrW(dialog, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerHandle));
    EnableWindow(ownerHandle, FALSE);
    return true;
}

// Before the dialog hides, or Windows would activate another program's window instead. The
// owner is let go too: a hidden window owned by another goes when that one is destroyed.
void releaseOwner(SDL_Window* window) {
    HWND dialog = handleOf(window);
    HWND owner = dialog ? GetWindow(dialog, GW_OWNER) : nullptr;
    if (!owner) return;
    EnableWindow(owner, TRUE);
    SetWindowLongPtrW(dialog, GWLP_HWNDPARENT, 0);
}

// SDL cannot set the input focus alone here; activating the window sets it.
void focusWindow(SDL_Window* window) {
    SDL_RaiseWindow(window);
}

void windowMade(SDL_Window*) {}

// Windows keeps an owned window above its owner, but Wine on a bare X server does not: the
// dialog is brought back where needed.
bool keepsDialogsAbove() {
    return false;
}

// Nothing can be lost: the window system is part of the process's own session.
// SDL hears of pads from Windows' device messages only while it reads them; the pads are looked
// for now and then.
bool watchInputDevices(std::uint32_t) {
    return false;
}
void unwatchInputDevices() {}

void watchDisplay(const std::string&) {}
void unwatchDisplay() {}
void quietDisplay() {}

}  // namespace forms::desktop
