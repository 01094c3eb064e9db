/*
 * Drives a falling trio tick by tick on a clock set by hand and checks when it steps, where it
 * lands and what follows: the next trio, the next level or game over. The fixture's run puts a
 * game straight into mid-fall, and tickAt then sets the clock and calls the timer handler. Results
 * are read from the game's fields and from the host's log of calls, which also shows their order.
 * The last tests repeat the step timing with clocks close to the counter's limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "recording_host.h"
#include "rules/game.h"
#include "well.h"

using rules::Game;
using rules::makeTrio;
using rules::RecordingHost;
using Kind = rules::RecordingHost::Kind;
using Call = rules::RecordingHost::Call;

namespace {

constexpr uint32_t start = 50000;
const wells::Rows skullInTheCorner{".........5"};

// A running game with one trio falling and a skull stone that keeps the level going.
struct Falling : testing::Test {
    RecordingHost host;
    Game game{host};

    // Sets the fields directly instead of starting a game, so no random draw or earlier hand-out
    // plays a part. The clock is set before the rhythm restarts, since the rhythm counts from it,
    // and the log is cleared last, so that it holds only what the ticks under test cause.
    void run(int32_t trio, int32_t col, int32_t row, int32_t orient,
             const wells::Rows& well = skullInTheCorner, uint32_t clock = start) {
        wells::paint(game.board, well);
        game.level = 1;
        game.score = 10;
        game.lines = 3;
        game.current = trio;
        game.col = col;
        game.row = row;
        game.orient = orient;
        // Differs from the trios the tests let fall, so finding it in current proves that a
        // hand-out took place.
        game.nextpiece = makeTrio(1, 2, 1);
        host.setClock(clock);
        game.restartRhythm(rules::startinterval);
        host.setTimerEnabled(true);
        host.clearLog();
    }

    // Calls the handler whether or not the timer is enabled; a test that cares has to look at
    // timerEnabled itself.
    void tickAt(uint32_t t) {
        host.setClock(t);
        game.Timer1Timer();
    }

    // The trio's row after a tick at each of the times, in turn.
    std::vector<int32_t> rowsAfterTicksAt(std::initializer_list<uint32_t> times) {
        std::vector<int32_t> rows;
        for (uint32_t t : times) {
            tickAt(t);
            rows.push_back(game.row);
        }
        return rows;
    }

    // Gives the log's size when the call is not there, so a missing call sorts after every real
    // one, and a result equal to the size means it never happened.
    std::size_t firstIndexOf(Call call) const {
        const auto& log = host.log();
        return static_cast<std::size_t>(std::find(log.begin(), log.end(), call) - log.begin());
    }
};

TEST_F(Falling, StepsOnlyOnceMoreThanTheIntervalHasPassed) {
    run(makeTrio(1, 2, 3), 5, 1, rules::lying);
    // After the step at start + 1 the next is due at start + 1001: at start + 1000 the trio still
    // waits in row 2. Each of the two steps redraws once, hence the count below.
    EXPECT_EQ(rowsAfterTicksAt({start, start + 1, start + 1000, start + 1001}),
              (std::vector<int32_t>{1, 2, 2, 3}))
        << "a fresh trio steps on the first tick after the hand-out";
    EXPECT_EQ(host.count(Kind::zeichnen), 2);
}

TEST_F(Falling, LateTickDoesNotDelayTheStepsAfterIt) {
    run(makeTrio(1, 2, 3), 5, 1, rules::lying);
    tickAt(start + 1);
    // The step due at 1001 is taken at 1900, yet the next still comes at 2001 and not at 2901,
    // because steps are counted from when they were due.
    EXPECT_EQ(rowsAfterTicksAt({start + 1900, start + 2001, start + 3000, start + 3001}),
              (std::vector<int32_t>{3, 4, 4, 5}));
}

class DownKey : public Falling, public testing::WithParamInterface<int32_t> {};

TEST_P(DownKey, TakesExactlyOneStepHoweverOftenPressedBetweenTicks) {
    run(makeTrio(1, 2, 3), 5, 1, rules::lying);
    tickAt(start + 1);
    ASSERT_EQ(game.row, 2);

    for (int32_t i = 0; i < GetParam(); ++i) {
        // Alternates the typed '2' with the down key, so that requests from both ways in must
        // merge into one step.
        if (i % 2 == 0) {
            game.FormKeyPress('2');
        } else {
            game.FormKeyDown(rules::vk::down);
        }
    }
    // The rhythm restarts at the step: the next one is a whole interval later.
    EXPECT_EQ(rowsAfterTicksAt({start + 300, start + 320, start + 1300, start + 1301}),
              (std::vector<int32_t>{3, 3, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Presses, DownKey, testing::Values(1, 2, 5));

TEST_F(Falling, DropFallsOneRowPerTickAndLandingRestoresTheNormalPace) {
    run(makeTrio(2, 1, 3), 5, 1, rules::lying);
    game.FormKeyPress(' ');
    // Fourteen ticks take the trio from row 1 to row 15, the bottom; the fifteenth finds no room
    // below and lands it.
    for (uint32_t i = 1; i <= 14; ++i) {
        tickAt(start + rules::timerinterval * i);
        ASSERT_EQ(game.row, 1 + static_cast<int32_t>(i));
    }
    tickAt(start + rules::timerinterval * 15);
    EXPECT_EQ(wells::bottomRows(game.board, 1), (wells::Rows{"...213...5"}));
    EXPECT_EQ(game.current, makeTrio(1, 2, 1));
    EXPECT_EQ(game.row, 1);
    EXPECT_EQ(game.interval, rules::startinterval);

    // The base is kept as a signed number; cast back, it compares with the unsigned clock and
    // wraps as the clock does.
    const uint32_t base = static_cast<uint32_t>(game.tickbase);
    EXPECT_EQ(base, host.clock()) << "the rhythm restarts after the settling pauses";
    // Only the tick at base + 1 steps at first. A further step at base + 21 would mean that the
    // drop's fast pace had carried over to the new trio.
    EXPECT_EQ(rowsAfterTicksAt({base + 1, base + 21, base + 1001}),
              (std::vector<int32_t>{2, 2, 3}));
}

struct LandingCase {
    std::string name;
    wells::Rows well;
    int32_t col;
    int32_t row;
    int32_t orient;
    wells::Rows after;
};

void PrintTo(const LandingCase& t, std::ostream* os) {
    *os << t.name;
}

class Landing : public Falling, public testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, WritesTheTrioIntoTheWellAndHandsOutTheNext) {
    const LandingCase& t = GetParam();
    run(makeTrio(2, 1, 3), t.col, t.row, t.orient, t.well);
    tickAt(start + 1);
    // Compares only as many bottom rows as the case lists, so each case shows just the part of the
    // well that matters.
    EXPECT_EQ(wells::bottomRows(game.board, static_cast<int32_t>(t.after.size())), t.after);
    EXPECT_EQ(game.current, makeTrio(1, 2, 1));
    EXPECT_EQ(game.lines, 4);
    // Handing out the next trio raises lines from 3 to 4 and costs one point, 10 to 9.
    EXPECT_EQ(game.score, 9);
    EXPECT_LT(firstIndexOf({Kind::sleep, rules::settlepause}),
              firstIndexOf({Kind::anzeige, rules::display::lines, 4}))
        << "the well settles before the next trio comes";
}

// In the third case the trio 2, 1, 3 lies in row 14 over columns 3 to 5. Only column 5 has a stone
// beneath it, so the 3 stays in row 14 while the 2 and the 1 drop to row 15.
INSTANTIATE_TEST_SUITE_P(Places, Landing,
                         testing::ValuesIn(std::vector<LandingCase>{
                             {"LyingOnTheBottomRow",
                              {"..........", ".........5"},
                              5,
                              15,
                              rules::lying,
                              {"..........", "...213...5"}},
                             {"StandingWithItsLastStoneOnTheBottom",
                              {".........5"},
                              5,
                              14,
                              rules::standing,
                              {"....2.....", "....1.....", "....3....5"}},
                             {"LyingOnOneStoneLetsTheOthersFall",
                              {"..........", "....3....5"},
                              4,
                              14,
                              rules::lying,
                              {"....3.....", "..213....5"}},
                             {"StandingOnAStone",
                              {"..........", "....1....5"},
                              5,
                              13,
                              rules::standing,
                              {"....2.....", "....1.....", "....3.....", "....1....5"}},
                         }),
                         [](const testing::TestParamInfo<LandingCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return info.param.name;
                         });

TEST_F(Falling, RemovingTheLastSkullStartsTheNextLevelInTheSameTick) {
    // The trio lands in columns 5 to 7, next to the skull stone 6 in column 4. That stone goes
    // together with the two 2s, and no skull is left.
    run(makeTrio(2, 2, 1), 6, 15, rules::lying, {"...6......"});
    tickAt(start + 1);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(game.blcounter(), 7);
    EXPECT_EQ(game.score, 10 + 1 - 2) << "paid one skull, no advance of its own, two at the start";
    EXPECT_EQ(game.lines, 1);
    EXPECT_EQ(host.count(Kind::timerOn), 1);
    // The lines display never showed 4, so the old level handed out no further trio before the new
    // one began.
    EXPECT_EQ(firstIndexOf({Kind::anzeige, rules::display::lines, 4}), host.log().size());
}

// Column 5 stands full to the top; the trio lands elsewhere and the next one has no room.
const wells::Rows fullStartColumn = [] {
    // Strings count from 0 and the well from 1, hence r - 1 for the row and index 4 for column 5.
    // Colours 1 and 2 alternate so that no run forms and clears the column, and the bottom stone
    // is a skull so that the level is not won.
    wells::Rows well(rules::rows, "..........");
    for (int32_t r = 1; r <= rules::rows; ++r)
        well[r - 1][4] = r % 2 == 1 ? '1' : '2';
    well.back()[4] = '5';
    return well;
}();

TEST_F(Falling, GameOverInsideTheTickLeavesTheGameStopped) {
    run(makeTrio(1, 2, 3), 1, 14, rules::standing, fullStartColumn);
    host.onGameOver = [&] {
        // Checked inside the box's callback: the timer must be off and the trio gone before the
        // box opens, not merely once the tick is over.
        EXPECT_FALSE(host.timerEnabled());
        EXPECT_EQ(game.current, 0);
    };
    tickAt(start + 1);

    const auto& log = host.log();
    // Stops here if the log is shorter, since end() - 4 below would then point before its start.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(
        std::vector<Call>(log.end() - 4, log.end()),
        (std::vector<Call>{{Kind::timerOff}, {Kind::zeichnen}, {Kind::schalter}, {Kind::gameOver}}))
        << "nothing happens after the box closes";
    EXPECT_EQ(game.level, 1);
    // The trio that found no room is not counted or charged: lines stay at 3 and the score at 10.
    EXPECT_EQ(game.lines, 3);
    EXPECT_EQ(game.score, 10);
    EXPECT_EQ(game.current, 0);
    EXPECT_FALSE(host.timerEnabled());
}

TEST_F(Falling, NewGameStartedFromInsideTheGameOverBoxRunsOnAfterTheTick) {
    run(makeTrio(1, 2, 3), 1, 14, rules::standing, fullStartColumn);
    // The new game starts while the old tick is still on the call stack. Whatever that tick does
    // after the box returns must leave the new game's board, trio and timer alone.
    host.onGameOver = [&] { game.neuesspiel(); };
    tickAt(start + 1);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.blcounter(), 5);
    EXPECT_NE(game.current, 0);
    EXPECT_TRUE(host.timerEnabled());
    EXPECT_EQ(host.count(Kind::timerOn), 1);
}

// Mended: without this guard the tick would test and write the cells of trio 0 around (0, 0).
TEST_F(Falling, TickWithNoTrioFallingTakesNoStep) {
    run(0, 0, 0, rules::lying);
    // With a step asked for and the clock far past the interval, only the missing trio can hold
    // the step back.
    game.dropnow = true;
    const rules::Grid well = game.board;
    tickAt(start + 5000);
    EXPECT_EQ(game.board, well);
    EXPECT_EQ(game.row, 0);
    EXPECT_EQ(host.count(Kind::zeichnen), 0);
}

TEST_F(Falling, NextTickHasWorkWhenAStepIsAskedForOrNoTrioFallsOrTheLevelIsCleared) {
    const uint32_t now = start + 10;
    run(makeTrio(1, 2, 3), 5, 1, rules::lying);
    tickAt(start + 1);
    ASSERT_EQ(game.idleUntil(now), start + 1001) << "a trio between steps leaves the ticks idle";

    // Each cause is set alone and undone before the next, so that none can hide behind another.
    game.dropnow = true;
    EXPECT_EQ(game.idleUntil(now), now) << "the step key";
    game.dropnow = false;
    game.current = 0;
    EXPECT_EQ(game.idleUntil(now), now) << "no trio falling";
    game.current = makeTrio(1, 2, 3);
    wells::paint(game.board, {"1........."});
    EXPECT_EQ(game.idleUntil(now), now) << "no skull stone left";
}

// A tick woken a little late must still take the step, not leave it to the tick after.
TEST_F(Falling, AStepTimeThatHasPassedIsGivenAsItWas) {
    run(makeTrio(1, 2, 3), 5, 1, rules::lying);
    tickAt(start + 1);
    // The time given lies in the past and is not moved up to now; the caller must treat an earlier
    // time as due at once.
    EXPECT_EQ(game.idleUntil(start + 1005), start + 1001);
    EXPECT_EQ(game.idleUntil(start + 5000), start + 1001);
}

// Mended: the tick counter wraps at 2^32 and the rhythm's base turns negative past 2^31; the
// steps stay exactly one interval apart across both.
class Wrap : public Falling, public testing::WithParamInterface<uint32_t> {};

TEST_P(Wrap, StepsStayOneIntervalApartAcrossTheCounterLimits) {
    const uint32_t t0 = GetParam();
    run(makeTrio(1, 2, 3), 5, 1, rules::lying, skullInTheCorner, t0);

    std::vector<uint32_t> stepsAfterStart;
    // Ticks at every millisecond, so a step that comes one too early or too late shows in the
    // list. Five steps take the trio only to row 6, well clear of the bottom.
    for (uint32_t dt = 0; dt <= 4500; ++dt) {
        const int32_t before = game.row;
        tickAt(t0 + dt);
        if (game.row != before) stepsAfterStart.push_back(dt);
    }
    EXPECT_EQ(stepsAfterStart, (std::vector<uint32_t>{1, 1001, 2001, 3001, 4001}));
}

// The window sleeps until idleUntil; waking only then must give the very same steps.
TEST_P(Wrap, WakingOnlyWhenNotIdleGivesTheSameSteps) {
    const uint32_t t0 = GetParam();
    run(makeTrio(1, 2, 3), 5, 1, rules::lying, skullInTheCorner, t0);

    std::vector<uint32_t> wakesAfterStart;
    uint32_t now = t0;
    for (int32_t step = 1; step <= 5; ++step) {
        now = game.idleUntil(now);
        // Unsigned subtraction gives the true distance even when the clock has wrapped past 0
        // since t0.
        wakesAfterStart.push_back(now - t0);
        tickAt(now);
        ASSERT_EQ(game.row, 1 + step);
    }
    EXPECT_EQ(wakesAfterStart, (std::vector<uint32_t>{1, 1001, 2001, 3001, 4001}));
}

// The starts 2500 below a limit cross it between the third step at 2001 and the fourth at 3001.
// Those on a limit cross it before the first step, and 0 and 0x80000000 begin just past one.
INSTANTIATE_TEST_SUITE_P(Clocks, Wrap,
                         testing::Values(0u, 0x7FFFFFFFu - 2500, 0x7FFFFFFFu, 0x80000000u,
                                         0xFFFFFFFFu - 2500, 0xFFFFFFFFu));

}  // namespace
