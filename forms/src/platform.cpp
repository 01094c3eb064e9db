#include "forms/platform.h"

#include <chrono>

#include <SDL.h>

namespace forms {

std::uint32_t tickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void openUrl(const std::string& url) {
    // SDL starts the desktop's opener detached and passes the address as one argument,
    // never through a shell; a missing opener is not reported, as wanted.
    SDL_OpenURL(url.c_str());
}

Random::Random() {
    seedFromClock();
}

void Random::seedFromClock() {
    engine_.seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

double Random::real() {
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace forms
