#include "display_lost.h"

#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>

namespace forms {

namespace {

const std::string* watchedTitle = nullptr;
XIOErrorHandler previousHandler = nullptr;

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

}  // namespace

void watchDisplay(const std::string& title) {
    watchedTitle = &title;
    previousHandler = XSetIOErrorHandler(lostDisplay);
}

void unwatchDisplay() {
    if (!watchedTitle) return;
    XSetIOErrorHandler(previousHandler);
    watchedTitle = nullptr;
}

}  // namespace forms
