// Under SDL's x11 driver SDL reports neither a lost display nor keeps a harmless X error at
// the end from ending the program; Xlib itself is asked here.
#include "desktop/desktop.h"

#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>

namespace forms::desktop {

namespace {

const std::string* watchedTitle = nullptr;
XIOErrorHandler previousIoHandler = nullptr;
XErrorHandler previousErrorHandler = nullptr;
bool quiet = false;

// Xlib calls this when the connection breaks and ends the program if it returns; left to
// itself it prints its own message. Exit at once: exit handlers could talk to the dead server
// again, and there is nothing left to draw or save.
int lostDisplay(Display* display) {
    const char* name = display ? DisplayString(display) : "";
    if (watchedTitle && !watchedTitle->empty()) {
        std::fprintf(stderr, "%s: lost the connection to the display %s\n", watchedTitle->c_str(),
                     name);
    } else {
        std::fprintf(stderr, "lost the connection to the display %s\n", name);
    }
    std::_Exit(1);
}

int xError(Display* display, XErrorEvent* error) {
    if (quiet || !previousErrorHandler) return 0;
    return previousErrorHandler(display, error);
}

}  // namespace

// SDL saves the handler it finds when it opens the display and puts it back before closing,
// so this one must be in place first.
void watchDisplay(const std::string& title) {
    watchedTitle = &title;
    quiet = false;
    previousIoHandler = XSetIOErrorHandler(lostDisplay);
    previousErrorHandler = XSetErrorHandler(xError);
}

void unwatchDisplay() {
    if (!watchedTitle) return;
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
