#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "forms/control.h"

namespace forms {

class Application;

// Calls onTimer on the UI thread every interval while enabled. Deadlines are fixed
// multiples of the interval from the moment it was enabled, so a late tick does not delay
// the ones after it; ticks missed entirely are dropped, not caught up in a burst. A timer
// starts disabled and never fires again from inside its own handler. A timer whose ticks are
// mostly idle can say so through idleUntil, and the loop sleeps through them.
class Timer : public Component {
  public:
    Timer(Application& app, std::string name, int intervalMs = 1000);
    ~Timer() override;

    std::function<void()> onTimer;
    // Optional: given the tick counter now, the reading before which a tick would find nothing
    // to do. Asked afresh before every wait, so whatever a handler changed counts at once; the
    // ticks that are delivered stay on the grid.
    std::function<std::uint32_t(std::uint32_t now)> idleUntil;

    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    // --- for the forms layer itself ---
    // The next tick on the grid.
    std::uint32_t deadline() const { return deadline_; }
    // The tick the loop waits for: the next one, or with idleUntil the first on the grid
    // that is not idle.
    std::uint32_t wakeAt(std::uint32_t now) const;
    // Enabled, with a handler, and not inside its own handler: the loop waits for it.
    bool pending() const { return enabled_ && !firing_ && interval_ > 0 && onTimer != nullptr; }
    // Fires if due at now; returns whether it fired.
    bool fireIfDue(std::uint32_t now);

  private:
    void restart();
    // The first tick on the grid at or after t.
    std::uint32_t gridAtOrAfter(std::uint32_t t) const;

    Application& app_;
    int interval_;
    bool enabled_ = false;
    bool firing_ = false;
    std::uint32_t start_ = 0;
    std::uint32_t deadline_ = 0;
};

}  // namespace forms
