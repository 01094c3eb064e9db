// The one rule by which a desktop's dots per inch (Xft.dpi on Linux, a monitor's effective DPI on
// Windows) become the windows' whole-number scale.
#include <gtest/gtest.h>

#include <limits>

#include "desktop/scalerule.h"

namespace {

struct Case {
    double dpi;
    int factor;
};

TEST(ScaleRule, DpiOverNinetySixRoundedHalvesUpAtLeastOne) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // what Windows' display settings offer: 100 %, 125 %, 150 %, 175 %, 200 %, 300 %
        {96, 1},
        {120, 1},
        {144, 2},
        {168, 2},
        {192, 2},
        {288, 3},
        // either side of a half
        {143.9, 1},
        {239.9, 2},
        {240, 3},
        // below 96 is never less than 1×
        {72, 1},
        {40, 1},
        {0.5, 1},
        // junk: unset, zero, negative, not a number, endless, beyond any int
        {0, 1},
        {-0.0, 1},
        {-96, 1},
        {-192, 1},
        {nan, 1},
        {inf, 1},
        {-inf, 1},
        {std::numeric_limits<double>::max(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(forms::desktop::scaleForDpi(c.dpi), c.factor) << "dpi " << c.dpi;
    }
}

}  // namespace
