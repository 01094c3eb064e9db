#include "desktop/scalerule.h"

#include <climits>
#include <cmath>

namespace forms::desktop {

int scaleForDpi(double dpi) {
    if (!(dpi > 0) || !std::isfinite(dpi)) return 1;
    // Halves go up: 144 dots per inch (150 %) is 2×.
    const double s = std::round(dpi / 96.0);
    return s < 1 ? 1 : s > INT_MAX ? INT_MAX : static_cast<int>(s);
}

}  // namespace forms::desktop
