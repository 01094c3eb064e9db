/*
 * Answers the calls of the rules without a window: each request is counted and, if wanted, logged,
 * while the timer state, the clock and the random numbers that the rules read back come from plain
 * fields.
 */
#include "recording_host.h"

namespace rules {

void RecordingHost::record(Call call) {
    ++counts_[static_cast<std::size_t>(call.kind)];
    if (keepLog) log_.push_back(call);
}

void RecordingHost::zeichnen() {
    record({Kind::zeichnen});
}

void RecordingHost::anzeige(int32_t display, int32_t value) {
    // Only displays 1 to 4 are stored; a call for another one is still recorded.
    if (display >= 1 && display < static_cast<int32_t>(displays_.size())) {
        displays_[display] = value;
    }
    record({Kind::anzeige, display, value});
}

void RecordingHost::preview(int32_t first, int32_t middle, int32_t last) {
    record({Kind::preview, first, middle, last});
}

void RecordingHost::setTimerEnabled(bool enabled) {
    timer_ = enabled;
    record({enabled ? Kind::timerOn : Kind::timerOff});
}

void RecordingHost::schalter() {
    record({Kind::schalter});
}

void RecordingHost::showGameOver() {
    record({Kind::gameOver});
    // Recorded first, so the log already holds the game over when the callback looks at it or
    // makes further calls.
    if (onGameOver) onGameOver();
}

void RecordingHost::sleep(int32_t ms) {
    record({Kind::sleep, ms});
    clock_ += static_cast<uint32_t>(ms);
}

double RecordingHost::random() {
    if (scripted_.empty()) return unitInterval(generator_());
    const double value = scripted_.front();
    scripted_.pop_front();
    return value;
}

// The middle of k's share of [0, 1), far from either edge.
void RecordingHost::scriptDraw(int32_t k, int32_t n) {
    // For k = 2 and n = 3 this queues 2.5 / 3 = 0.833; times 3 that is 2.5, which truncates to 2.
    script((k + 0.5) / n);
}

int32_t RecordingHost::shownOn(int32_t display) const {
    if (display < 1 || display >= static_cast<int32_t>(displays_.size())) return -1;
    return displays_[display];
}

// Leaves the displays, clock, timer and scripted numbers as they are.
void RecordingHost::clearLog() {
    log_.clear();
    counts_.fill(0);
}

std::string toString(RecordingHost::Kind kind) {
    switch (kind) {
        case RecordingHost::Kind::zeichnen:
            return "zeichnen";
        case RecordingHost::Kind::anzeige:
            return "anzeige";
        case RecordingHost::Kind::preview:
            return "preview";
        case RecordingHost::Kind::timerOn:
            return "timerOn";
        case RecordingHost::Kind::timerOff:
            return "timerOff";
        case RecordingHost::Kind::schalter:
            return "schalter";
        case RecordingHost::Kind::gameOver:
            return "gameOver";
        case RecordingHost::Kind::sleep:
            return "sleep";
    }
    return "?";
}

}  // namespace rules
