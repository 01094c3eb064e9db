#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "rules/host.h"

namespace rules {

// A Host for tests and benchmarks: it records what the rules ask of the window, runs a fake
// millisecond clock that only moves when told to (or when the rules sleep), and plays
// scripted random numbers before falling back to a seeded generator.
class RecordingHost : public Host {
  public:
    enum class Kind { zeichnen, anzeige, preview, timerOn, timerOff, schalter, gameOver, sleep };
    static constexpr std::size_t kindCount = 8;

    struct Call {
        Kind kind;
        int32_t a = 0;  // anzeige: display; preview: first; sleep: milliseconds
        int32_t b = 0;  // anzeige: value; preview: middle
        int32_t c = 0;  // preview: last
        bool operator==(const Call&) const = default;
    };

    explicit RecordingHost(uint64_t seed = 1) : generator_(seed) {}

    void zeichnen() override;
    void anzeige(int32_t display, int32_t value) override;
    void preview(int32_t first, int32_t middle, int32_t last) override;
    void setTimerEnabled(bool enabled) override;
    bool timerEnabled() const override { return timer_; }
    void schalter() override;
    void showGameOver() override;
    uint32_t tickCount() override { return clock_; }
    void sleep(int32_t ms) override;
    double random() override;

    // The fake tick counter; it wraps like the real one.
    void setClock(uint32_t ms) { clock_ = ms; }
    void advance(uint32_t ms) { clock_ += ms; }
    uint32_t clock() const { return clock_; }

    // Queue raw reals for random(), or the real that makes random(n) give k.
    void script(double value) { scripted_.push_back(value); }
    void scriptDraw(int32_t k, int32_t n);
    std::size_t scriptedLeft() const { return scripted_.size(); }

    // Runs inside showGameOver, as the box's nested event loop would.
    std::function<void()> onGameOver;

    // Every call in order, unless keepLog is off (benchmarks); counts are always kept.
    bool keepLog = true;
    const std::vector<Call>& log() const { return log_; }
    int32_t count(Kind kind) const { return counts_[static_cast<size_t>(kind)]; }
    // The last value shown on a display, or −1 if none was.
    int32_t shownOn(int32_t display) const;
    void clearLog();

  private:
    void record(Call call);

    bool timer_ = false;
    uint32_t clock_ = 0;
    std::deque<double> scripted_;
    std::mt19937_64 generator_;
    std::vector<Call> log_;
    std::array<int32_t, kindCount> counts_{};
    std::array<int32_t, 5> displays_{-1, -1, -1, -1, -1};
};

std::string toString(RecordingHost::Kind kind);

}  // namespace rules
