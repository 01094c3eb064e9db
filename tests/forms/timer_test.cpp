#include <algorithm>

#include "support.h"

namespace {

using TimerTest = FormsTest;

// An enabled 20 ms timer counting its ticks; its grid begins at start.
class TimerGridTest : public FormsTest {
  protected:
    TimerGridTest() {
        timer.onTimer = [this] { ++ticks; };
        timer.setEnabled(true);
        start = timer.deadline() - 20;
    }

    forms::Timer timer{app, "Timer1", 20};
    int ticks = 0;
    std::uint32_t start = 0;
};

TEST_F(TimerGridTest, TimerDeadlinesStayOnTheirGridWhenATickIsLate) {
    EXPECT_FALSE(timer.fireIfDue(start + 19));
    EXPECT_TRUE(timer.fireIfDue(start + 27));  // 7 ms late
    EXPECT_EQ(timer.deadline(), start + 40);
    EXPECT_TRUE(timer.fireIfDue(start + 95));  // two ticks missed: dropped, not caught up
    EXPECT_EQ(timer.deadline(), start + 100);
    EXPECT_FALSE(timer.fireIfDue(start + 99));
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerGridTest, IdleTicksAreSkippedAndTheNextBusyOneStaysOnTheGrid) {
    std::uint32_t busyFrom = start + 95;
    timer.idleUntil = [&](std::uint32_t) { return busyFrom; };

    EXPECT_EQ(timer.wakeAt(start + 1), start + 100);
    EXPECT_FALSE(timer.fireIfDue(start + 20));
    EXPECT_FALSE(timer.fireIfDue(start + 80));
    EXPECT_TRUE(timer.fireIfDue(start + 100));
    EXPECT_EQ(timer.deadline(), start + 120);

    // Work that something else brought forward is taken up at the next tick on the grid.
    busyFrom = start + 101;
    EXPECT_EQ(timer.wakeAt(start + 101), start + 120);
    busyFrom = start + 140;
    EXPECT_EQ(timer.wakeAt(start + 101), start + 140);

    // Woken a little after the busy tick: it is owed, not put off to the next one.
    EXPECT_TRUE(timer.fireIfDue(start + 141));
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerGridTest, WorkAskedForAfterIdleTicksFiresAtTheFirstWakeUpHoweverLate) {
    // Idle for long; then, with the ticks slept through, work is asked for "now" (a step key).
    bool busyNow = false;
    timer.idleUntil = [&](std::uint32_t now) { return busyNow ? now : start + 1000; };
    EXPECT_FALSE(timer.fireIfDue(start + 85));

    busyNow = true;
    // The loop waited for a tick and woke a few milliseconds after it, as it may on any system.
    for (const std::uint32_t woken : {start + 93, start + 107}) {
        EXPECT_EQ(timer.wakeAt(woken), woken);
        EXPECT_TRUE(timer.fireIfDue(woken)) << "woken at start + " << woken - start;
    }
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, TimerDoesNotFireInsideItsOwnHandler) {
    forms::Timer timer(app, "Timer1", 1);
    int depth = 0;
    int deepest = 0;
    int ticks = 0;
    timer.onTimer = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        if (++ticks < 3) {
            app.sleep(3);
            app.processPendingEvents();
        }
        --depth;
    };
    timer.setEnabled(true);
    while (ticks < 3)
        app.handleNextEvents(5);
    EXPECT_EQ(deepest, 1);
}

TEST_F(TimerTest, RandomRealsStayBelowOne) {
    forms::Random random;
    double lowest = 1;
    double highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const double r = random.real();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
}

}  // namespace
