#pragma once

#include <string>

namespace forms::desktop {

// Ends the program at once with status 1 and one line on stderr, "<title>: lost the connection
// to <display>": exit handlers could talk to the dead server again, and nothing is left to draw
// or save.
[[noreturn]] void lostConnection(const std::string& display);

}  // namespace forms::desktop
