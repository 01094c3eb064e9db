/*
 * Settles small drawn wells and checks what is left, what was paid and what the host was told.
 * Each case is painted at the bottom of an otherwise empty board, game.weg() runs once to its end,
 * and the board and score are compared with the case. The recording host's log then shows whether
 * redraws, pauses and counter updates came in the right order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "recording_host.h"
#include "rules/game.h"
#include "well.h"

using rules::Game;
using rules::RecordingHost;
using Kind = rules::RecordingHost::Kind;
using Call = rules::RecordingHost::Call;

namespace {

struct SettleCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    std::string name;
    wells::Rows before;  // bottom rows of the well
    // Its height sets how many rows are compared, so it is drawn as tall as the picture before.
    wells::Rows after;
    int32_t level;
    // Level times the skulls cleared: two skulls at level 4 pay 8, ordinary stones nothing.
    int64_t gain;
    // Each drop by one cell and each clearing takes a pass, and a last one finds nothing to do: a
    // fall of two rows takes 3.
    int32_t fallPasses;  // each one is a redraw and a 30 ms pause
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of SettleCase.
void PrintTo(const SettleCase& t, std::ostream* os) {
    *os << t.name;
}

class Settling : public testing::TestWithParam<SettleCase> {};

TEST_P(Settling, SettlesClearsAndPays) {
    const SettleCase& t = GetParam();
    RecordingHost host;
    Game game{host};
    game.level = t.level;
    // Starts above zero so that a gain written over the score, not added to it, fails.
    game.score = 100;
    wells::paint(game.board, t.before);

    game.weg();

    EXPECT_EQ(wells::bottomRows(game.board, static_cast<int32_t>(t.after.size())), t.after);
    EXPECT_EQ(game.score, 100 + t.gain);

    std::vector<Call> expected;
    for (int32_t i = 0; i < t.fallPasses; ++i) {
        expected.push_back({Kind::zeichnen});
        expected.push_back({Kind::sleep, rules::fallpause});
    }
    expected.push_back({Kind::anzeige, rules::display::blocks, game.blcounter()});
    expected.push_back({Kind::zeichnen});
    expected.push_back({Kind::sleep, rules::settlepause});
    expected.push_back({Kind::anzeige, rules::display::score, static_cast<int32_t>(game.score)});
    // The whole log is compared, so an extra or misplaced call fails too.
    EXPECT_EQ(host.log(), expected);
}

// The cascade takes 4 passes: the 1s go, the upper 2 drops between its neighbours, the 2s go, the
// last pass finds the well still. In NoLineFormsInMidAir the row 222 has a gap under its middle,
// so it does not clear and only that stone falls.
INSTANTIATE_TEST_SUITE_P(Wells, Settling,
                         testing::ValuesIn(std::vector<SettleCase>{
                             {"StillWellCostsOnePause", {"1........."}, {"1........."}, 1, 0, 1},
                             {"LineOfThree", {"...222...."}, {".........."}, 1, 0, 2},
                             {"LineOfFour", {"1.2222.1.."}, {"1......1.."}, 1, 0, 2},
                             {"LineOfFive", {"33333.1..."}, {"......1..."}, 1, 0, 2},
                             {"ColumnOfFour",
                              {"1.........", "1.........", "1.........", "1........."},
                              {"..........", "..........", "..........", ".........."},
                              1,
                              0,
                              2},
                             {"LOfFive",
                              {"2.........", "2.........", "222......."},
                              {"..........", "..........", ".........."},
                              1,
                              0,
                              2},
                             {"CrossingLines",
                              {".2........", "222.......", "121......."},
                              {"..........", "..........", "1.1......."},
                              1,
                              0,
                              2},
                             {"SkullInALinePaysTheLevel", {"..226...5."}, {"........5."}, 3, 3, 2},
                             {"TwoSkullsPayTwice",
                              {"1.........", "5.........", "5.........", "1........."},
                              {"..........", "..........", "..........", ".........."},
                              4,
                              8,
                              2},
                             {"SkullHoldsTheStoneAboveAGap",
                              {"1.........", "5.........", ".........."},
                              {"1.........", "5.........", ".........."},
                              1,
                              0,
                              1},
                             {"NoLineFormsInMidAir",
                              {"222.......", "1.3.......", "3.1......."},
                              {"2.2.......", "1.3.......", "321......."},
                              1,
                              0,
                              3},
                             {"CascadeClearsTheLineThatTheFallForms",
                              {"..2.......", "2211133..."},
                              {"..........", ".....33..."},
                              1,
                              0,
                              4},
                             {"StonesFallAsAWholeColumnOnePerPass",
                              {"3.........", "1.........", "..........", ".........."},
                              {"..........", "..........", "3.........", "1........."},
                              1,
                              0,
                              3},
                         }),
                         [](const testing::TestParamInfo<SettleCase>& info) {
                             return info.param.name;
                         });

}  // namespace
