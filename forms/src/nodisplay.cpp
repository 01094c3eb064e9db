#include "xdisplay.h"

// Windows: the window system cannot go away under a running program, and has no X errors.
namespace forms {

void watchDisplay(const std::string&) {}
void unwatchDisplay() {}
void quietDisplay() {}

}  // namespace forms
