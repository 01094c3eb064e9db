// Under SDL's x11 driver SDL reports neither a lost display nor keeps a harmless X error at
// the end from ending the program; Xlib itself is asked here. A lost display of either kind is
// said here in one line.
#include "desktop/desktop.h"
#include "desktop/linux/lostdisplay.h"
#include "desktop/linux/wayland.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <X11/Xlib.h>

namespace forms::desktop {

namespace {

const std::string* watchedTitle = nullptr;
XIOErrorHandler previousIoHandler = nullptr;
XErrorHandler previousErrorHandler = nullptr;
bool quiet = false;

// Xlib calls this when the connection breaks and ends the program if it returns; left to
// itself it prints its own message.
int lostDisplay(Display* display) {
    lostConnection(std::string("the display ") + (display ? DisplayString(display) : ""));
}

int xError(Display* display, XErrorEvent* error) {
    if (quiet || !previousErrorHandler) return 0;
    return previousErrorHandler(display, error);
}

}  // namespace

void lostConnection(const std::string& display) {
    if (watchedTitle && !watchedTitle->empty()) {
        std::fprintf(stderr, "%s: lost the connection to %s\n", watchedTitle->c_str(),
                     display.c_str());
    } else {
        std::fprintf(stderr, "lost the connection to %s\n", display.c_str());
    }
    std::_Exit(1);
}

// SDL saves the handler it finds when it opens the display and puts it back before closing,
// so this one must be in place first.
void watchDisplay(const std::string& title) {
    watchedTitle = &title;
    quiet = false;
    previousIoHandler = XSetIOErrorHandler(lostDisplay);
    previousErrorHandler = XSetErrorHandler(xError);
    wayland::watchConnection();
}

void unwatchDisplay() {
    if (!watchedTitle) return;
    wayland::unwatchConnection();
    XSetErrorHandler(previousErrorHandler);
    XSetIOErrorHandler(previousIoHandler);
    watchedTitle = nullptr;
    quiet = false;
}

// At the end, windows go away while SDL may still have a wake-up message for one of them in
// flight on its second connection, and Xlib would end the program with status 1 for that.
void quietDisplay() {
    quiet = true;
}

}  // namespace forms::desktop
