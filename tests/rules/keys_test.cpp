/*
 * Drives a Game through its key handlers and checks what each key changes and which calls reach
 * the window, with a RecordingHost in the window's place. Most tests write the trio, its place and
 * the stones straight into the game's fields instead of playing up to a position, then send the
 * key. Moves and turns run from a table of positions; key-downs are checked by giving two equal
 * games the key-down and its typed counterpart and comparing the results. The last tests press
 * keys on a covered well and with no trio falling.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "recording_host.h"
#include "rules/game.h"

using rules::Cell;
using rules::Game;
using rules::lying;
using rules::makeTrio;
using rules::RecordingHost;
using rules::standing;
using Kind = rules::RecordingHost::Kind;

namespace {

// Three different colours, so that swapping the ends gives another number and a reversed trio
// shows.
const int32_t trio = makeTrio(2, 1, 3);

struct MoveCase {
    std::string name;
    int32_t col;
    int32_t row;
    int32_t orient;
    std::vector<Cell> stones;  // occupied cells of the well
    char key;
    int32_t colAfter;
    int32_t orientAfter;
};

void PrintTo(const MoveCase& t, std::ostream* os) {
    *os << t.name;
}

class Move : public testing::TestWithParam<MoveCase> {};

TEST_P(Move, IsMadeOnlyWhenTheWellLeavesRoom) {
    const MoveCase& t = GetParam();
    RecordingHost host;
    Game game{host};
    for (Cell cell : t.stones)
        game.board[cell.col][cell.row] = 1;
    // Has to be non-zero, because move and turn keys are ignored while no trio is falling.
    game.current = trio;
    game.col = t.col;
    game.row = t.row;
    game.orient = t.orient;

    game.FormKeyPress(t.key);

    EXPECT_EQ(game.col, t.colAfter);
    EXPECT_EQ(game.orient, t.orientAfter);
    EXPECT_EQ(game.row, t.row);
    const bool moved = game.col != t.col || game.orient != t.orient;
    const bool turnKey = t.key == '5';
    // A refused turn such as TurnLyingOnTheTopRow still expects one redraw; a refused shift such
    // as LyingLeftAgainstTheWall expects none, and neither does the key '8'.
    EXPECT_EQ(host.count(Kind::zeichnen), moved || turnKey ? 1 : 0)
        << "a shift redraws when it moves; a turn redraws always";
}

// The position is that of the middle stone. A lying trio covers col - 1 to col + 1, so col runs
// from 2 to 9, and a shift left from 5 needs column 3 of its row free. A standing trio covers row
// - 1 to row + 1, so a shift needs all three cells beside it. A turn at 5,8 needs 5,7 and 5,9 to
// stand up, or 4,8 and 6,8 to lie down; stones on the diagonals 4,7 and 6,9 do not hinder it.
INSTANTIATE_TEST_SUITE_P(
    Walls, Move,
    testing::ValuesIn(std::vector<MoveCase>{
        {"LyingLeftIntoFreeCell", 3, 8, lying, {}, '4', 2, lying},
        {"LyingLeftAgainstTheWall", 2, 8, lying, {}, '4', 2, lying},
        {"LyingLeftAgainstAStone", 5, 8, lying, {{3, 8}}, '4', 5, lying},
        {"LyingLeftIgnoresStonesOffItsRow", 5, 8, lying, {{3, 7}, {3, 9}, {4, 9}}, '4', 4, lying},
        {"LyingRightIntoFreeCell", 8, 8, lying, {}, '6', 9, lying},
        {"LyingRightAgainstTheWall", 9, 8, lying, {}, '6', 9, lying},
        {"LyingRightAgainstAStone", 5, 8, lying, {{7, 8}}, '6', 5, lying},
        {"StandingLeftIntoFreeColumn", 2, 8, standing, {{1, 10}}, '4', 1, standing},
        {"StandingLeftAgainstTheWall", 1, 8, standing, {}, '4', 1, standing},
        {"StandingLeftAgainstItsTop", 5, 8, standing, {{4, 7}}, '4', 5, standing},
        {"StandingLeftAgainstItsMiddle", 5, 8, standing, {{4, 8}}, '4', 5, standing},
        {"StandingLeftAgainstItsBottom", 5, 8, standing, {{4, 9}}, '4', 5, standing},
        {"StandingRightIntoFreeColumn", 9, 8, standing, {{10, 6}}, '6', 10, standing},
        {"StandingRightAgainstTheWall", 10, 8, standing, {}, '6', 10, standing},
        {"StandingRightAgainstItsTop", 5, 8, standing, {{6, 7}}, '6', 5, standing},
        {"StandingRightAgainstItsMiddle", 5, 8, standing, {{6, 8}}, '6', 5, standing},
        {"StandingRightAgainstItsBottom", 5, 8, standing, {{6, 9}}, '6', 5, standing},
        {"TurnLyingToStanding", 5, 8, lying, {{4, 7}, {6, 9}}, '5', 5, standing},
        {"TurnLyingOnTheTopRow", 5, 1, lying, {}, '5', 5, lying},
        {"TurnLyingOnTheBottomRow", 5, rules::rows, lying, {}, '5', 5, lying},
        {"TurnLyingUnderAStone", 5, 8, lying, {{5, 7}}, '5', 5, lying},
        {"TurnLyingOverAStone", 5, 8, lying, {{5, 9}}, '5', 5, lying},
        {"TurnStandingToLying", 5, 8, standing, {{4, 7}, {6, 9}}, '5', 5, lying},
        {"TurnStandingInTheLeftColumn", 1, 8, standing, {}, '5', 1, standing},
        {"TurnStandingInTheRightColumn", rules::cols, 8, standing, {}, '5', rules::cols, standing},
        {"TurnStandingBesideAStoneOnTheLeft", 5, 8, standing, {{4, 8}}, '5', 5, standing},
        {"TurnStandingBesideAStoneOnTheRight", 5, 8, standing, {{6, 8}}, '5', 5, standing},
        {"OtherKeyDoesNothing", 5, 8, lying, {}, '8', 5, lying},
    }),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// Everything a key can change in the game.
struct KeyState {
    int32_t current;
    int32_t col;
    int32_t row;
    int32_t orient;
    int32_t interval;
    int32_t tickbase;
    int32_t stepcount;
    bool dropnow;
    rules::Grid board;
    bool operator==(const KeyState&) const = default;
};

// Filled by position in the order in which KeyState declares its members; two int32_t entries in
// the wrong order would still compile.
KeyState stateOf(const Game& game) {
    return {game.current,  game.col,       game.row,     game.orient, game.interval,
            game.tickbase, game.stepcount, game.dropnow, game.board};
}

// The board is left out, so two states that print alike differ in the board.
void PrintTo(const KeyState& s, std::ostream* os) {
    *os << "trio " << s.current << " at " << s.col << "," << s.row << " orient " << s.orient
        << ", interval " << s.interval << " from " << s.tickbase << " after " << s.stepcount
        << " steps, dropnow " << s.dropnow;
}

struct KeyDownCase {
    int32_t vk;
    char key;  // the typed key it stands for, or '\0' for none
};

void PrintTo(const KeyDownCase& t, std::ostream* os) {
    *os << "key " << t.vk;
}

class KeyDown : public testing::TestWithParam<KeyDownCase> {};

// A trio falling mid-rhythm on a non-zero clock, so that a drop or a step would show.
TEST_P(KeyDown, ActsAsItsTypedKeyOrNotAtAll) {
    RecordingHost downHost;
    Game byDown{downHost};
    RecordingHost typedHost;
    Game byTyped{typedHost};
    for (auto [game, host] : {std::pair{&byDown, &downHost}, {&byTyped, &typedHost}}) {
        // The clock stands 4'000 ms past tickbase. A drop would move tickbase to 5'000 and
        // stepcount to 0, and a step would set dropnow, so neither can go unnoticed.
        host->setClock(5'000);
        game->current = trio;
        game->col = 5;
        game->row = 8;
        game->interval = rules::startinterval;
        game->tickbase = 1'000;
        game->stepcount = 3;
    }
    byDown.FormKeyDown(GetParam().vk);
    // Without a typed key the second game stays as it was set up, so the comparison then demands
    // that the key-down changed nothing and called nothing.
    if (GetParam().key != '\0') byTyped.FormKeyPress(GetParam().key);
    EXPECT_EQ(stateOf(byDown), stateOf(byTyped));
    EXPECT_EQ(downHost.log(), typedHost.log());
}

// The arrows act as their keypad digits. Every other key-down does nothing: digits, space and
// the keypad arrive as typed characters as well, and would act twice.
INSTANTIATE_TEST_SUITE_P(Keys, KeyDown,
                         testing::ValuesIn(std::vector<KeyDownCase>{
                             {rules::vk::left, '4'},
                             {rules::vk::right, '6'},
                             {rules::vk::up, '5'},
                             {rules::vk::down, '2'},
                             {32, '\0'},   // space
                             {48, '\0'},   // 0
                             {50, '\0'},   // 2
                             {52, '\0'},   // 4
                             {53, '\0'},   // 5
                             {54, '\0'},   // 6
                             {96, '\0'},   // keypad 0, Num Lock on
                             {98, '\0'},   // keypad 2
                             {100, '\0'},  // keypad 4
                             {101, '\0'},  // keypad 5
                             {102, '\0'},  // keypad 6
                             {45, '\0'},   // keypad 0, Num Lock off
                             {12, '\0'},   // keypad 5, Num Lock off
                         }));

// The trio 2,1,3 stands up as 2,1,3, lies down as 3,1,2, stands up as 3,1,2 and lies down as
// 2,1,3. Four turns lead back to the start, because the two swaps cancel out.
TEST(Turn, KeepsTheOrderWhenStandingUpAndSwapsTheEndsWhenLyingDown) {
    RecordingHost host;
    Game game{host};
    // orient keeps the value of a new game, which must be lying for the first turn to stand the
    // trio up.
    game.current = trio;
    game.col = 5;
    game.row = 8;
    const std::vector<int32_t> expected{makeTrio(2, 1, 3), makeTrio(3, 1, 2), makeTrio(3, 1, 2),
                                        makeTrio(2, 1, 3)};
    for (int32_t turn = 0; turn < 4; ++turn) {
        game.FormKeyPress('5');
        EXPECT_EQ(game.current, expected[turn]) << "after turn " << turn + 1;
        EXPECT_EQ(game.orient, turn % 2 == 0 ? standing : lying);
    }
}

TEST(Drop, RestartsTheRhythmAtTheDropPace) {
    RecordingHost host;
    host.setClock(777);
    Game game{host};
    game.stepcount = 5;
    game.interval = rules::startinterval;
    game.FormKeyPress('0');
    EXPECT_EQ(game.tickbase, 777);
    EXPECT_EQ(game.stepcount, 0);
    EXPECT_EQ(game.interval, rules::dropinterval);
}

// While the cover is up every cell of the well is occupied, so no shift or turn finds room.
TEST(CoveredWell, RefusesEveryMoveAndTurn) {
    RecordingHost host;
    Game game{host};
    game.neuesspiel();
    game.zudecken();
    const int32_t current = game.current;
    for (char key : {'4', '5', '6'}) {
        // An odd number of presses, because two accepted turns would bring orient back to lying
        // and hide themselves.
        for (int32_t repeat = 0; repeat < 3; ++repeat)
            game.FormKeyPress(key);
    }
    EXPECT_EQ(game.col, rules::spawncol);
    EXPECT_EQ(game.row, rules::spawnrow);
    EXPECT_EQ(game.orient, lying);
    EXPECT_EQ(game.current, current);
}

// Mended: with no trio falling the move and turn tests would read and write around column 0
// and row 0, outside the grids. Those keys are now ignored; drop and step still set the pace.
class NoTrio : public testing::TestWithParam<bool> {};

TEST_P(NoTrio, MoveAndTurnKeysAreIgnored) {
    RecordingHost host;
    Game game{host};
    if (GetParam()) {  // after a game over rather than before the first game
        game.neuesspiel();
        // Each round asks for a drop and lets one timer interval pass. The trios pile up where
        // they start until the start cells are taken, and the game over then turns the timer off,
        // which ends the loop.
        for (int32_t tick = 0; host.timerEnabled(); ++tick) {
            ASSERT_LT(tick, 100000) << "dropping every trio at the start ends the game";
            game.FormKeyPress(' ');
            host.advance(rules::timerinterval);
            game.Timer1Timer();
        }
        ASSERT_EQ(game.current, 0);
    }
    const int32_t col = game.col;
    const int32_t row = game.row;
    const int32_t orient = game.orient;
    const rules::Grid well = game.board;
    // The game played above has filled the log; from here on it may hold only what the keys cause.
    host.clearLog();
    for (char key : {'4', '5', '6'})
        game.FormKeyPress(key);
    // The down arrow is left out, because it stands for the step key, which still works without a
    // trio.
    for (int32_t vk : {rules::vk::left, rules::vk::up, rules::vk::right})
        game.FormKeyDown(vk);
    EXPECT_EQ(game.col, col);
    EXPECT_EQ(game.row, row);
    EXPECT_EQ(game.orient, orient);
    EXPECT_EQ(game.board, well);
    EXPECT_TRUE(host.log().empty());

    game.FormKeyPress('2');
    EXPECT_TRUE(game.dropnow);
}

INSTANTIATE_TEST_SUITE_P(States, NoTrio, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AfterGameOver" : "BeforeTheFirstGame";
                         });

}  // namespace
