#pragma once

#include <cstdint>

namespace rules {

// Everything the rules need from the window and the platform. The main window implements it;
// tests and benchmarks use RecordingHost. The rules read no clock and no random source of
// their own, so every effect of theirs can be driven and observed from outside.
class Host {
  public:
    virtual ~Host() = default;

    // Repaint the cells of the well whose picture changed.
    virtual void zeichnen() = 0;
    // Show a counter: display 1 level, 2 lines, 3 blocks, 4 score.
    virtual void anzeige(int32_t display, int32_t value) = 0;
    // Show the next trio, left to right as it will lie, as the stone pictures "i" + colour.
    virtual void preview(int32_t first, int32_t middle, int32_t last) = 0;

    virtual void setTimerEnabled(bool enabled) = 0;
    virtual bool timerEnabled() const = 0;

    // Set the side buttons from the game's state.
    virtual void schalter() = 0;
    // The modal game-over box. It may run a nested event loop that calls back into the game.
    virtual void showGameOver() = 0;

    // The platform's millisecond tick counter; it wraps after 2^32 ms.
    virtual uint32_t tickCount() = 0;
    // Block for ms milliseconds; the last redraw stays on screen meanwhile.
    virtual void sleep(int32_t ms) = 0;
    // A uniform real in [0, 1).
    virtual double random() = 0;
};

// A uniform real in [0, 1) from 64 random bits: the top 53 bits fill the mantissa exactly,
// so the result can never round up to 1.
constexpr double unitInterval(uint64_t bits) {
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

}  // namespace rules
