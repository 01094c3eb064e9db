#pragma once

#include <string>

namespace forms {

// While watched, losing the X display (the server ended, the session closed) prints one line
// "<title>: lost the connection to the display <name>" on stderr and exits with status 1 at
// once. The title is read when it happens, so it may be set after the watch begins.
void watchDisplay(const std::string& title);
void unwatchDisplay();

}  // namespace forms
