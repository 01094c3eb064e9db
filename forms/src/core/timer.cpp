#include "forms/timer.h"

#include "forms/application.h"
#include "forms/platform.h"

namespace forms {

Timer::Timer(Application& app, std::string name, int intervalMs)
    : Component(std::move(name)), app_(app), interval_(intervalMs) {
    app_.registerTimer(*this);
}

Timer::~Timer() {
    app_.unregisterTimer(*this);
}

void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on) restart();
}

void Timer::restart() {
    start_ = tickCount();
    deadline_ = start_ + static_cast<std::uint32_t>(interval_);
}

std::uint32_t Timer::gridAtOrAfter(std::uint32_t t) const {
    const auto interval = static_cast<std::uint64_t>(interval_);
    const std::uint64_t ticks = (static_cast<std::uint32_t>(t - start_) + interval - 1) / interval;
    return start_ + static_cast<std::uint32_t>(ticks * interval);
}

std::uint32_t Timer::wakeAt(std::uint32_t now) const {
    if (!idleUntil) return deadline_;
    const std::uint32_t busy = idleUntil(now);
    if (static_cast<std::int32_t>(busy - deadline_) <= 0) return deadline_;
    // Busy already, the ticks before slept through: due at once. The next grid point would
    // move on with every late wake-up, and the work would wait until one landed exactly on it.
    if (static_cast<std::int32_t>(busy - now) <= 0) return now;
    return gridAtOrAfter(busy);
}

bool Timer::fireIfDue(std::uint32_t now) {
    if (!enabled_ || firing_ || interval_ <= 0 || !onTimer) return false;
    if (static_cast<std::int32_t>(now - wakeAt(now)) < 0) return false;
    // The next deadline stays on the grid laid from the start; missed ones are skipped.
    const auto interval = static_cast<std::uint32_t>(interval_);
    deadline_ = start_ + ((now - start_) / interval + 1) * interval;
    firing_ = true;
    onTimer();
    firing_ = false;
    return true;
}

}  // namespace forms
