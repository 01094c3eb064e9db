#include <gtest/gtest.h>

#include <cstdint>

#include "recording_host.h"
#include "rules/game.h"
#include "well.h"

using rules::Game;
using rules::makeTrio;
using rules::RecordingHost;

namespace {

constexpr uint32_t start = 70000;

// A lying trio high in a well with a few stones and a skull stone at the bottom.
struct Pausing : testing::Test {
    RecordingHost host;
    Game game{host};
    rules::Grid before{};

    void SetUp() override {
        wells::paint(game.board, {"1.2.....5.", "3132..2176"});
        game.level = 1;
        game.current = makeTrio(1, 2, 3);
        game.col = 5;
        game.row = 2;
        game.orient = rules::lying;
        host.setClock(start);
        game.restartRhythm(rules::startinterval);
        host.setTimerEnabled(true);
        before = game.board;
    }
};

TEST_F(Pausing, StopsTheTimerAndCoversTheWell) {
    game.pause();
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(host.timerEnabled());
    EXPECT_EQ(game.saved, before);
    for (int32_t c = 1; c <= rules::cols; ++c) {
        for (int32_t r = 1; r <= rules::rows; ++r)
            EXPECT_NE(game.board[c][r], rules::empty) << "cell " << c << "," << r;
    }
}

TEST_F(Pausing, ResumeBringsBackTheWellAndStepsAtTheNextTick) {
    game.pause();
    host.advance(123'456);
    game.resume();
    EXPECT_FALSE(game.paused);
    EXPECT_TRUE(host.timerEnabled());
    EXPECT_EQ(game.board, before);
    EXPECT_EQ(game.row, 2);
    host.advance(1);
    game.Timer1Timer();
    EXPECT_EQ(game.row, 3) << "the first step comes at once, not an interval after the resume";
}

// The resume restarts the rhythm, so a tick in the same millisecond has no step due: only the
// step asked for takes the trio down, and only once.
TEST_F(Pausing, AStepKeyPressedWhilePausedStepsOnceAtTheFirstTickAfterResume) {
    game.pause();
    game.FormKeyPress('2');
    host.advance(5'000);
    game.resume();
    game.Timer1Timer();
    EXPECT_EQ(game.row, 3);
    game.Timer1Timer();
    EXPECT_EQ(game.row, 3);
}

TEST_F(Pausing, ResumeEndsADropThatWasUnderWay) {
    game.FormKeyPress(' ');
    ASSERT_NE(game.interval, rules::startinterval);
    game.pause();
    game.resume();
    EXPECT_EQ(game.interval, rules::startinterval);
    EXPECT_EQ(game.stepcount, 0);
    EXPECT_EQ(game.tickbase, static_cast<int32_t>(host.clock()));
}

}  // namespace
