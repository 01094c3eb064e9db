#pragma once

#include <stdexcept>

namespace forms {

// The window system cannot be used: no display, no window. The message names the cause.
class StartupError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace forms
