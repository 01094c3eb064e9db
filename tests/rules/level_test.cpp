/*
 * Checks what happens between trios: setting up a level, handing out the next trio and ending the
 * game when a start cell is taken. Setting up a level through neueslevel makes two advances, one
 * to prime the preview and one to bring a trio into play, so the tests of thenext explain the
 * counters seen after a level start. The RecordingHost supplies seeded or scripted random numbers,
 * and its log is compared entry by entry, because the order of the calls is part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "recording_host.h"
#include "rules/game.h"
#include "well.h"

using rules::Game;
using rules::RecordingHost;
using Kind = rules::RecordingHost::Kind;
using Call = rules::RecordingHost::Call;

namespace {

struct SkullCase {
    int32_t level;
    // The expected number grows by two a level from 5 and stops at 70: level 10 gives 23, level 33
    // gives 69, and level 34 would give 71 but is held at the 70 cells of seven rows of ten.
    int32_t skulls;
    uint64_t seed;
};

void PrintTo(const SkullCase& t, std::ostream* os) {
    *os << "level " << t.level;
}

class LevelSetUp : public testing::TestWithParam<SkullCase> {};

TEST_P(LevelSetUp, PlacesSkullStonesAloneInTheLowerRowsWithoutLines) {
    RecordingHost host(GetParam().seed);
    Game game{host};
    game.level = GetParam().level - 1;
    game.neueslevel();

    EXPECT_EQ(game.level, GetParam().level);
    EXPECT_EQ(game.blocks, GetParam().skulls);
    EXPECT_EQ(game.blcounter(), GetParam().skulls);
    EXPECT_EQ(host.shownOn(rules::display::level), GetParam().level);
    EXPECT_EQ(host.shownOn(rules::display::blocks), GetParam().skulls);
    // Walks the whole grid, not just the well, so that a stone written into the border around it
    // would show.
    for (int32_t c = 0; c < rules::gridsize; ++c) {
        for (int32_t r = 0; r < rules::gridsize; ++r) {
            const int32_t k = game.board[c][r];
            const bool inSkullBlock =
                c >= 1 && c <= rules::cols && r >= rules::skullrow && r <= rules::rows;
            if (inSkullBlock) {
                EXPECT_TRUE(k == 0 || rules::isSkull(k)) << c << "," << r << ": " << k;
            } else {
                EXPECT_EQ(k, 0) << c << "," << r;
            }
        }
    }
    EXPECT_FALSE(wells::hasLineOfThree(game.board));
}

// Level 34 and later fill every cell of rows 9..15, the hardest case for the line rule.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSetUp,
                         testing::ValuesIn(std::vector<SkullCase>{
                             {1, 5, 1},
                             {2, 7, 2},
                             {10, 23, 3},
                             {33, 69, 4},
                             {34, 70, 5},
                             {34, 70, 6},
                             {34, 70, 7},
                             {34, 70, 8},
                             {60, 70, 9},
                         }));

struct StartScoreCase {
    int64_t before;
    int64_t after;
};

void PrintTo(const StartScoreCase& t, std::ostream* os) {
    *os << "score " << t.before;
}

class LevelStart : public testing::TestWithParam<StartScoreCase> {};

// Each advance takes one point and stops at zero: 3 becomes 2 and then 1, while 1 becomes 0 and
// stays there.
TEST_P(LevelStart, TwoAdvancesCostTwoPointsButNeverBelowZero) {
    RecordingHost host;
    Game game{host};
    game.score = GetParam().before;
    game.neueslevel();
    EXPECT_EQ(game.score, GetParam().after);
    EXPECT_EQ(host.shownOn(rules::display::score), GetParam().after);
    // Each advance adds one, so the count has to start at -1 for the two advances to end at 1.
    EXPECT_EQ(game.lines, 1);
    EXPECT_EQ(host.shownOn(rules::display::lines), 1);
}

INSTANTIATE_TEST_SUITE_P(Scores, LevelStart,
                         testing::ValuesIn(std::vector<StartScoreCase>{
                             {0, 0}, {1, 0}, {2, 0}, {3, 1}, {500, 498}}));

TEST(LevelStart, HandsOutAFreshTrioAndStartsTheTimer) {
    RecordingHost host;
    host.setClock(123456);
    Game game{host};
    // Leftovers of a level that ended during a drop; each of them must be replaced or reset.
    game.nextpiece = rules::makeTrio(1, 1, 2);
    game.dropnow = true;
    game.interval = rules::dropinterval;
    game.stepcount = 9;
    game.neueslevel();

    EXPECT_EQ(game.tickbase, 123456);
    EXPECT_EQ(game.stepcount, 0);
    EXPECT_EQ(game.interval, rules::startinterval);
    EXPECT_FALSE(game.dropnow);
    EXPECT_TRUE(host.timerEnabled());
    EXPECT_EQ(game.col, rules::spawncol);
    EXPECT_EQ(game.row, rules::spawnrow);
    EXPECT_EQ(game.orient, rules::lying);

    // The first trio to fall is the one drawn by the priming advance, and the preview shows
    // the one drawn after it; the next trio of the previous level never falls.
    std::vector<Call> previews;
    for (const Call& call : host.log()) {
        if (call.kind == Kind::preview) previews.push_back(call);
    }
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(game.current, rules::makeTrio(previews[0].a, previews[0].b, previews[0].c));
    EXPECT_EQ(game.nextpiece, rules::makeTrio(previews[1].a, previews[1].b, previews[1].c));

    // The check for two previews has already stopped the test if the log is too short for this.
    // The timer comes last, once the new trio is in place and drawn.
    const std::vector<Call> tail(host.log().end() - 2, host.log().end());
    EXPECT_EQ(tail, (std::vector<Call>{{Kind::zeichnen}, {Kind::timerOn}}));
}

TEST(NewGame, StartsLevelOneWithScoreZero) {
    RecordingHost host;
    Game game{host};
    game.level = 7;
    game.score = 1000;
    game.neuesspiel();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.blcounter(), 5);
}

TEST(Thenext, NeverHandsOutThreeStonesOfOneColour) {
    RecordingHost host;
    Game game{host};
    // Scripts three draws of equal values, which would give 1,1,1, then 2,2,2, then 3,3,3. Each
    // has to be thrown away whole, so that the draws after them, 0, 2 and 0, become the colours 1,
    // 3 and 1.
    for (int32_t colour : {0, 1, 2}) {
        for (int i = 0; i < 3; ++i)
            host.scriptDraw(colour, 3);
    }
    host.scriptDraw(0, 3);
    host.scriptDraw(2, 3);
    host.scriptDraw(0, 3);
    game.thenext();
    EXPECT_EQ(game.nextpiece, rules::makeTrio(1, 3, 1));
    // Entries 0 and 1 are the lines and score displays.
    EXPECT_EQ(host.log().at(2), (Call{Kind::preview, 1, 3, 1}));
}

TEST(Thenext, PreviewAlwaysShowsTheTrioThatFallsNext) {
    RecordingHost host(42);
    Game game{host};
    for (int i = 0; i < 500; ++i) {
        const int32_t next = game.nextpiece;
        host.clearLog();
        game.thenext();
        if (i > 0) {
            EXPECT_EQ(game.current, next);
        }
        const auto [a, b, c] = rules::trioColours(game.nextpiece);
        EXPECT_FALSE(a == b && b == c);
        for (int32_t colour : {a, b, c}) {
            EXPECT_GE(colour, 1);
            EXPECT_LE(colour, 3);
        }
        EXPECT_EQ(host.log().at(2), (Call{Kind::preview, a, b, c}));
    }
}

TEST(Thenext, PlacesTheTrioAtTheTopAndRepaintsTheWholeWell) {
    RecordingHost host;
    Game game{host};
    game.lines = 4;
    game.score = 10;
    game.col = 2;
    game.row = 9;
    game.orient = rules::standing;
    game.thenext();
    EXPECT_EQ(game.lines, 5);
    EXPECT_EQ(game.score, 9);
    EXPECT_EQ(game.col, 5);
    EXPECT_EQ(game.row, 1);
    EXPECT_EQ(game.orient, rules::lying);
    // shown holds the code last painted in each cell, and -1 marks the cell as needing paint. This
    // host paints nothing, so the marks are still there after the redraw.
    for (int32_t c = 1; c <= rules::cols; ++c) {
        for (int32_t r = 1; r <= rules::rows; ++r)
            EXPECT_EQ(game.shown[c][r], -1);
    }
    const auto [a, b, c] = rules::trioColours(game.nextpiece);
    EXPECT_EQ(host.log(), (std::vector<Call>{{Kind::anzeige, rules::display::lines, 5},
                                             {Kind::anzeige, rules::display::score, 9},
                                             {Kind::preview, a, b, c},
                                             {Kind::zeichnen}}));
}

class GameOver : public testing::TestWithParam<int32_t> {};

TEST_P(GameOver, ATakenStartCellEndsTheGameBeforeAnyCounterMoves) {
    RecordingHost host;
    Game game{host};
    host.setTimerEnabled(true);
    host.clearLog();
    game.board[GetParam()][1] = 2;
    game.lines = 12;
    game.score = 77;
    const rules::Grid well = game.board;

    bool boxOpened = false;
    // Runs inside showGameOver, so it sees the game while the box is open: timer off, well saved
    // and covered.
    host.onGameOver = [&] {
        boxOpened = true;
        EXPECT_FALSE(host.timerEnabled());
        EXPECT_EQ(game.saved, well);
        for (int32_t c = 1; c <= rules::cols; ++c) {
            for (int32_t r = 1; r <= rules::rows; ++r) {
                EXPECT_TRUE(rules::isOccupied(game.board[c][r])) << "the cover is up";
            }
        }
    };
    game.thenext();

    EXPECT_TRUE(boxOpened);
    EXPECT_EQ(host.log(),
              (std::vector<Call>{
                  {Kind::timerOff}, {Kind::zeichnen}, {Kind::schalter}, {Kind::gameOver}}));
    EXPECT_EQ(game.current, 0);
    EXPECT_EQ(game.lines, 12);
    EXPECT_EQ(game.score, 77);
}

// The three cells a lying trio takes at the start place, column 5 of row 1.
INSTANTIATE_TEST_SUITE_P(StartCells, GameOver, testing::Values(4, 5, 6));

// The stones sit right outside the start cells: columns 3 and 7 next to 4 to 6, and row 2 just
// beneath. The line count of 1 shows that the advance went through.
TEST(GameOver, StonesBesideTheStartCellsDoNotEndTheGame) {
    RecordingHost host;
    Game game{host};
    wells::paint(game.board, {"1........."});
    game.board[3][1] = 1;
    game.board[7][1] = 2;
    game.board[5][2] = 3;
    game.thenext();
    EXPECT_EQ(host.count(Kind::gameOver), 0);
    EXPECT_EQ(game.lines, 1);
}

}  // namespace
