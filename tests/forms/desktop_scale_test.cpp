// The desktop's scale factor as an X11 desktop states it, read without a display.
#include <gtest/gtest.h>

#include "desktop/linux/scalefactor.h"

namespace {

struct Case {
    const char* gdkScale;
    const char* resources;
    int factor;
};

TEST(DesktopScale, GdkScaleFirstThenXftDpiRoundedThenOne) {
    // Resource strings as desktops put them on the display: several lines, tabs, wildcards.
    const Case cases[] = {
        // nothing said
        {nullptr, nullptr, 1},
        {nullptr, "", 1},
        {nullptr, "Xft.antialias:\t1\nXft.hinting:\t1\n", 1},
        // GDK_SCALE: a whole number of at least 1, else ignored
        {"1", nullptr, 1},
        {"2", nullptr, 2},
        {"3", "Xft.dpi:\t96\n", 3},
        {"1", "Xft.dpi:\t192\n", 1},
        {"0", "Xft.dpi:\t192\n", 2},
        {"-2", nullptr, 1},
        {"", "Xft.dpi:\t192\n", 2},
        {"2x", nullptr, 1},
        {"1.5", nullptr, 1},
        {"two", "Xft.dpi:\t144\n", 2},
        {"99999999999999999999", nullptr, 1},
        // Xft.dpi over 96, to the nearest whole number, at least 1
        {nullptr, "Xft.dpi:\t96\n", 1},
        {nullptr, "Xft.dpi:\t120\n", 1},
        {nullptr, "Xft.dpi:\t143\n", 1},
        {nullptr, "Xft.dpi:\t144\n", 2},
        {nullptr, "Xft.dpi:\t192\n", 2},
        {nullptr, "Xft.dpi:\t288\n", 3},
        {nullptr, "Xft.dpi:\t191.5\n", 2},
        {nullptr, "Xft.dpi:\t40\n", 1},
        {nullptr, "Xft.antialias:\t1\nXft.dpi:\t192\nXft.rgba:\trgb\n", 2},
        {nullptr, "*dpi:\t192\n", 2},
        {nullptr, "Xft.dpi: 192  \n", 2},
        // garbage
        {nullptr, "Xft.dpi:\t\n", 1},
        {nullptr, "Xft.dpi:\tlarge\n", 1},
        {nullptr, "Xft.dpi:\t192dpi\n", 1},
        {nullptr, "Xft.dpi:\t0\n", 1},
        {nullptr, "Xft.dpi:\t-192\n", 1},
        {nullptr, "Xft.dpi:\tnan\n", 1},
        {nullptr, "Xft.dpi:\tinf\n", 1},
        {nullptr, "Xft.dpi:\t1e400\n", 1},
        {nullptr, "Xft.dpi 192\n", 1},
        {nullptr, "Xft.dpix:\t192\n", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(forms::desktop::scaleFactor(c.gdkScale, c.resources), c.factor)
            << "GDK_SCALE=" << (c.gdkScale ? c.gdkScale : "(unset)")
            << ", resources: " << (c.resources ? c.resources : "(none)");
    }
}

}  // namespace
