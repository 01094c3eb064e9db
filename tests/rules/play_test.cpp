/*
 * Plays whole games from the first level to game over with a scripted player, checking the
 * invariants after every tick. Each round lets the player press its keys, moves the fake clock on
 * by one timer interval and then ticks the game, until the game turns its own timer off.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "invariants.h"
#include "player.h"
#include "recording_host.h"
#include "rules/game.h"

using rules::Game;
using rules::RecordingHost;
using Kind = rules::RecordingHost::Kind;

namespace {

class WholeGame : public testing::TestWithParam<uint64_t> {};

TEST_P(WholeGame, PlaysToGameOverKeepingTheInvariantsAfterEveryTick) {
    RecordingHost host(GetParam());
    host.keepLog = false;
    // Gives each seed another start on the 32-bit counter; seed 3 starts at 0x8DAE369C, which is
    // negative once tickbase holds it as signed.
    host.setClock(static_cast<uint32_t>(GetParam() * 0x2F3A1234u));
    Game game{host};
    game.clearField();
    game.neuesspiel();
    player::Player player(GetParam());

    int64_t ticks = 0;
    int32_t landings = 0;
    while (host.timerEnabled()) {
        ASSERT_LT(ticks, 2'000'000) << "the game never ended";
        player.beforeTick(game);
        host.advance(rules::timerinterval);
        const int32_t lines = game.lines;
        game.Timer1Timer();
        ++ticks;
        if (game.lines != lines) ++landings;  // a trio landed, or a level began
        if (host.timerEnabled()) {
            ASSERT_NO_FATAL_FAILURE(invariants::checkRunning(game, host)) << "tick " << ticks;
        } else {
            ASSERT_NO_FATAL_FAILURE(invariants::checkAlways(game)) << "tick " << ticks;
        }
    }
    EXPECT_EQ(host.count(Kind::gameOver), 1);
    EXPECT_EQ(game.current, 0);
    EXPECT_GT(landings, 5);
    RecordProperty("ticks", static_cast<int>(ticks));
    RecordProperty("level", game.level);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
