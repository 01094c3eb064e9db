#pragma once

#include <vector>

// Which of SDL's video drivers the game tries on a Linux desktop, read without a display.
namespace forms::desktop {

// In order: the player's own SDL_VIDEODRIVER (asked) as it stands; else native Wayland where a
// compositor is named, then X11 where an X display is named (a Wayland session's Xwayland);
// none when nothing is named. Null and empty values are unset.
std::vector<const char*> videoDrivers(const char* asked, const char* display, const char* wayland);

}  // namespace forms::desktop
