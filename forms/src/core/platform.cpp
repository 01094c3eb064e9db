/*
 * Supplies a millisecond clock, link opening and clock-seeded random numbers.
 */
#include "forms/platform.h"

#include <chrono>

#include "desktop/desktop.h"

namespace forms {

std::uint32_t tickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Wraps to 0 after about 49.7 days, so compare ticks by signed difference.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void openUrl(const std::string& url) {
    desktop::openUrl(url);
}

Random::Random() {
    seedFromClock();
}

void Random::seedFromClock() {
    engine_.seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

double Random::real() {
    // Of 64 bits the top 53 fit a double exactly, so the result stays below 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace forms
