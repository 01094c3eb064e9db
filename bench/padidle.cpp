// What the game's loop costs while it waits at the start screen, with a game pad connected
// (SDL's virtual joystick) or none: CPU time of this process as % of one core, and how often
// the loop woke up. Run on a real display (X11), where SDL's wait blocks on the connection.
// Usage: pad_idle none|pad [seconds]
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "forms/forms.h"
#include "pad.h"
#include "program.h"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs the loop for ms milliseconds; returns how many times it woke.
long runFor(forms::Application& app, std::uint32_t ms) {
    long wakes = 0;
    const std::uint32_t start = forms::tickCount();
    while (forms::tickCount() - start < ms) {
        app.handleNextEvents(static_cast<int>(ms - (forms::tickCount() - start)));
        ++wakes;
    }
    return wakes;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "none";
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    if ((mode != "none" && mode != "pad") || seconds <= 0) {
        std::fprintf(stderr, "usage: pad_idle none|pad [seconds]\n");
        return 2;
    }
    ProgramWindows windows;
    forms::Application& app = windows.app;
    windows.form1.show();
    app.processPendingEvents();
    std::unique_ptr<VirtualPad> pad;
    if (mode == "pad") pad = std::make_unique<VirtualPad>();
    runFor(app, 2000);
    const double before = cpuSeconds();
    const long wakes = runFor(app, static_cast<std::uint32_t>(seconds) * 1000);
    const double used = cpuSeconds() - before;
    std::printf("%s %.3f %.1f\n", mode.c_str(), 100.0 * used / seconds,
                static_cast<double>(wakes) / seconds);
    return 0;
}
