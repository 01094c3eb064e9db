#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace forms {

// Milliseconds since an arbitrary start, wrapping at 2^32.
std::uint32_t tickCount();

// Asks the desktop to open a web address or mailto: link with its default handler.
// Never blocks; when no handler exists nothing happens.
void openUrl(const std::string& url);

// Uniform reals in [0, 1), seeded from the clock.
class Random {
  public:
    Random();
    void seedFromClock();
    // 53 random bits over 2^53: never reaches 1.
    double real();

  private:
    std::mt19937_64 engine_;
};

}  // namespace forms
