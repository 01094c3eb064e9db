/*
 * Picks SDL video driver names, in the order to try them, from three strings that may be null.
 */
#include "desktop/linux/videodriver.h"

namespace forms::desktop {

namespace {

bool named(const char* value) {
    return value && *value;
}

}  // namespace

std::vector<const char*> videoDrivers(const char* asked, const char* display, const char* wayland) {
    // The list holds the caller's pointer, so asked must outlive it.
    if (named(asked)) return {asked};
    std::vector<const char*> drivers;
    if (named(wayland)) drivers.push_back("wayland");
    if (named(display)) drivers.push_back("x11");
    return drivers;
}

}  // namespace forms::desktop
