/*
 * Starts an application in environments where no window can be opened and expects one line on
 * standard error and exit status 1. Each case sets the video variables and runs Application::main
 * inside a death test's child process, so the changed environment never reaches the test runner or
 * the next case.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "forms/application.h"
#include "forms/form.h"

namespace {

struct StartupCase {
    std::string name;
    const char* driver;   // SDL_VIDEODRIVER, or null for unset
    const char* display;  // DISPLAY, or null for unset
    const char* wayland;  // WAYLAND_DISPLAY, or null for unset
    // A regular expression, not plain text: literal parentheses have to be escaped.
    std::string message;
};

class StartupTest : public ::testing::TestWithParam<StartupCase> {};

// Null removes the variable, which differs from setting it to an empty string; the 1 lets setenv
// replace an inherited value.
void setOrUnset(const char* variable, const char* value) {
    if (value) {
        setenv(variable, value, 1);
    } else {
        unsetenv(variable);
    }
}

TEST_P(StartupTest, WithoutADisplayOneClearLineAndStatusOne) {
    const auto& c = GetParam();
    // The variables must be set before main runs, and std::exit turns its result into the status
    // checked below. The anchors in the pattern reject output before or after the message.
    EXPECT_EXIT(
        {
            setOrUnset("SDL_VIDEODRIVER", c.driver);
            setOrUnset("DISPLAY", c.display);
            setOrUnset("WAYLAND_DISPLAY", c.wayland);
            // An empty runtime folder: no compositor's socket, and libwayland stays quiet.
            setenv("XDG_RUNTIME_DIR", ::testing::TempDir().c_str(), 1);
            std::exit(forms::Application::main("Probe", [](forms::Application& app) {
                app.createForm<forms::Form>(forms::FormOptions{"probe", 10, 10});
            }));
        },
        ::testing::ExitedWithCode(1), "^Probe: " + c.message + "\n$");
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StartupTest,
    ::testing::Values(
        StartupCase{"ImpossibleDriver", "no-such-driver", ":0", nullptr,
                    "cannot open a window: no-such-driver not available"},
        StartupCase{"NoDisplay", nullptr, nullptr, nullptr,
                    "cannot open a window: no display \\(DISPLAY is not set\\)"},
        StartupCase{"UnreachableDisplay", "x11", ":97", nullptr, "cannot open a window: .*"},
        StartupCase{"UnreachableWaylandDisplay", nullptr, nullptr, "morbela-absent",
                    "cannot open a window: cannot reach the Wayland display "
                    "morbela-absent, and DISPLAY is not set"},
        StartupCase{"NeitherWaylandNorXDisplayReachable", nullptr, ":97", "morbela-absent",
                    "cannot open a window: cannot reach the Wayland display morbela-absent nor "
                    "the display :97"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
