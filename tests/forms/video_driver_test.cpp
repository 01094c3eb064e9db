// Which video drivers the game tries on a Linux desktop, for what the environment names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/linux/videodriver.h"

namespace {

struct Case {
    const char* asked;  // SDL_VIDEODRIVER
    const char* display;
    const char* wayland;
    std::vector<std::string> drivers;
};

TEST(VideoDriver, PlayersOwnChoiceThenWaylandThenX11) {
    const Case cases[] = {
        // a Wayland session with Xwayland: native first, Xwayland when the compositor fails
        {nullptr, ":0", "wayland-0", {"wayland", "x11"}},
        // Wayland alone
        {nullptr, nullptr, "wayland-0", {"wayland"}},
        // an X session
        {nullptr, ":0", nullptr, {"x11"}},
        // nothing named: nothing to try, not SDL's invisible fallback
        {nullptr, nullptr, nullptr, {}},
        {"", "", "", {}},
        // empty is unset
        {"", ":0", "", {"x11"}},
        // the player's own choice stands, whatever else is named
        {"x11", ":0", "wayland-0", {"x11"}},
        {"wayland", nullptr, nullptr, {"wayland"}},
        {"offscreen", nullptr, "wayland-0", {"offscreen"}},
    };
    for (const Case& c : cases) {
        const auto chosen = forms::desktop::videoDrivers(c.asked, c.display, c.wayland);
        const std::vector<std::string> drivers(chosen.begin(), chosen.end());
        EXPECT_EQ(drivers, c.drivers) << "SDL_VIDEODRIVER=" << (c.asked ? c.asked : "(unset)")
                                      << " DISPLAY=" << (c.display ? c.display : "(unset)")
                                      << " WAYLAND_DISPLAY=" << (c.wayland ? c.wayland : "(unset)");
    }
}

}  // namespace
