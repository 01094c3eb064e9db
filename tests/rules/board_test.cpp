/*
 * Checks the rules' work on the well while no trio falls: counting skull stones, covering and
 * uncovering, clearing, drawing random numbers and packing a trio. The board tests share a fixture
 * whose host stands in for the window and can be given its random draws in advance. The rest call
 * the pure functions directly or run a table of cases through a game of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "recording_host.h"
#include "rules/game.h"
#include "well.h"

using rules::Game;
using rules::RecordingHost;

namespace {

struct BoardTest : testing::Test {
    RecordingHost host;
    // Must stay below host, which it is built on and which has to outlive it.
    Game game{host};

    void fillField(int32_t code) {
        for (int32_t c = 1; c <= rules::cols; ++c) {
            for (int32_t r = 1; r <= rules::rows; ++r)
                game.board[c][r] = code;
        }
    }
};

TEST_F(BoardTest, BlcounterCountsSkullStonesOnly) {
    wells::paint(game.board, {"123123123.", "321.5.6.7."});
    // The codes 5, 6 and 7 in the bottom row count; the plain 1, 2 and 3 do not.
    EXPECT_EQ(game.blcounter(), 3);
    fillField(2);
    EXPECT_EQ(game.blcounter(), 0);
    fillField(7);
    EXPECT_EQ(game.blcounter(), rules::cols * rules::rows);
}

TEST_F(BoardTest, CoverHidesEveryCellAndUncoverRestoresTheField) {
    wells::paint(game.board, {"1.........", "5.2..3..76"});
    // A stone in the top row too, far from the painted bottom rows, so a restore that misses part
    // of the well shows up.
    game.board[3][1] = 2;
    const rules::Grid before = game.board;

    game.zudecken();
    for (int32_t c = 1; c <= rules::cols; ++c) {
        for (int32_t r = 1; r <= rules::rows; ++r) {
            const int32_t k = game.board[c][r];
            EXPECT_TRUE(rules::isStone(k) || (k >= 5 && k <= 7)) << c << "," << r << ": " << k;
        }
    }
    EXPECT_EQ(game.saved, before) << "the cover keeps the well in saved";
    EXPECT_EQ(game.board[0][1], 0) << "the walls stay empty";
    EXPECT_EQ(game.board[rules::cols + 1][1], 0);
    EXPECT_EQ(game.board[1][rules::rows + 1], 0);

    game.aufdecken();
    EXPECT_EQ(game.board, before);
    EXPECT_EQ(host.count(RecordingHost::Kind::zeichnen), 2) << "cover and uncover both redraw";
}

TEST_F(BoardTest, CoverDrawsAgainInsteadOfTheCodeFour) {
    // The cover takes a draw below 7 and adds 1. Two draws of 3 are thrown away in turn, then 5
    // gives 6 for the first cell, column 1, row 1.
    host.scriptDraw(3, 7);  // 3 + 1 = 4 is no stone
    host.scriptDraw(3, 7);
    host.scriptDraw(5, 7);
    game.zudecken();
    EXPECT_EQ(game.board[1][1], 6);
}

TEST_F(BoardTest, ClearFieldEmptiesThePlayingField) {
    fillField(6);
    game.clearField();
    EXPECT_EQ(game.board, rules::Grid{});
}

struct RandomCase {
    double real;
    int32_t n;
    int32_t expected;
};

void PrintTo(const RandomCase& t, std::ostream* os) {
    *os << t.real << " × " << t.n;
}

class RandomBelow : public testing::TestWithParam<RandomCase> {};

TEST_P(RandomBelow, TruncatesTheScaledRealAndNeverReachesN) {
    RecordingHost host;
    Game game{host};
    host.script(GetParam().real);
    EXPECT_EQ(game.random(GetParam().n), GetParam().expected);
}

// The largest double below 1, the worst case for scaling: rounding in the product must not lift
// the result to n.
const double belowOne = std::nextafter(1.0, 0.0);

INSTANTIATE_TEST_SUITE_P(
    Draws, RandomBelow,
    testing::ValuesIn(std::vector<RandomCase>{
        {0.0, 3, 0},
        {0.3333, 3, 0},
        {1.0 / 3.0, 3, 1},
        {0.5, 7, 3},
        {belowOne, 3, 2},
        {belowOne, 7, 6},
        {belowOne, 10, 9},
        {belowOne, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max() - 1},
        {1.0, 3, 2},  // a host that breaks its promise still gives a valid index
        {-0.25, 3, 0},
    }));

TEST(UnitInterval, StaysBelowOneForEveryBit) {
    EXPECT_EQ(rules::unitInterval(0), 0.0);
    // All 64 bits set would round up to 2^64 as a double, so plainly dividing by 2^64 would give
    // 1.0.
    EXPECT_LT(rules::unitInterval(~uint64_t{0}), 1.0);
    EXPECT_EQ(rules::unitInterval(uint64_t{1} << 63), 0.5);
}

TEST(Trio, PacksFirstMiddleAndLastIntoNibbles) {
    // The first colour sits in the lowest nibble: 2 + 1 * 16 + 3 * 256 = 786.
    EXPECT_EQ(rules::makeTrio(2, 1, 3), 786);
    EXPECT_EQ(rules::trioColours(786), (std::array<int32_t, 3>{2, 1, 3}));
}

TEST(Trio, CellsLieLeftToRightOrStandTopToBottom) {
    using rules::Cell;
    // The position given is that of the middle cell; the other two lie one step to either side of
    // it.
    EXPECT_EQ(rules::trioCells(5, 1, rules::lying),
              (std::array<Cell, 3>{Cell{4, 1}, Cell{5, 1}, Cell{6, 1}}));
    EXPECT_EQ(rules::trioCells(5, 7, rules::standing),
              (std::array<Cell, 3>{Cell{5, 6}, Cell{5, 7}, Cell{5, 8}}));
}

}  // namespace
