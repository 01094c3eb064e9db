#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "player.h"
#include "recording_host.h"
#include "rules/game.h"

namespace {

using Kind = rules::RecordingHost::Kind;

// A full well of random stones, lines and all, over a few skull stones: its first match pass
// clears dozens of stones and the falls that follow form new lines, pass after pass.
rules::Grid denseWell() {
    std::mt19937_64 pick(2024);
    rules::Grid well{};
    for (int32_t c = 1; c <= rules::cols; ++c) {
        for (int32_t r = 2; r <= rules::rows; ++r) {
            well[c][r] = 1 + static_cast<int32_t>(pick() % 3);
            if (r >= rules::skullrow && pick() % 8 == 0) well[c][r] += rules::skullOffset;
        }
    }
    return well;
}

void settleDenseWell(benchmark::State& state) {
    rules::RecordingHost host;
    host.keepLog = false;
    rules::Game game{host};
    game.level = 5;
    const rules::Grid well = denseWell();
    for (auto _ : state) {
        game.board = well;
        game.weg();
        benchmark::DoNotOptimize(game.board);
    }
    state.counters["fallPasses"] = benchmark::Counter(
        static_cast<double>(host.count(Kind::sleep)) - static_cast<double>(state.iterations()),
        benchmark::Counter::kAvgIterations);
}
BENCHMARK(settleDenseWell);

void setUpLevel34(benchmark::State& state) {
    rules::RecordingHost host;
    host.keepLog = false;
    rules::Game game{host};
    for (auto _ : state) {
        game.level = 33;
        game.neueslevel();
        benchmark::DoNotOptimize(game.board);
    }
}
BENCHMARK(setUpLevel34);

// Seed 21 plays a whole game of 527 trios over 6 levels, the first above 500 among seeds 1..40.
constexpr uint64_t gameSeed = 21;
constexpr uint32_t gameClock = 1000;

// The keys a scripted player sent before each tick of one whole game. Replayed against the
// same random numbers and clock, they play the same game without the player's look-ahead.
struct Game {
    std::vector<std::vector<char>> keysBeforeTick;
    int32_t level = 0;
    int64_t score = 0;
    std::size_t trios = 0;
};

Game recordGame() {
    rules::RecordingHost host(gameSeed);
    host.keepLog = false;
    host.setClock(gameClock);
    rules::Game game{host};
    game.neuesspiel();
    player::Player player(gameSeed);
    player.keepSent = true;
    Game recorded;
    while (host.timerEnabled()) {
        player.sent.clear();
        player.beforeTick(game);
        recorded.keysBeforeTick.push_back(player.sent);
        host.advance(rules::timerinterval);
        game.Timer1Timer();
    }
    recorded.level = game.level;
    recorded.score = game.score;
    recorded.trios = host.count(Kind::preview);
    return recorded;
}

void playWholeGame(benchmark::State& state) {
    const Game recorded = recordGame();
    for (auto _ : state) {
        rules::RecordingHost host(gameSeed);
        host.keepLog = false;
        host.setClock(gameClock);
        rules::Game game{host};
        game.neuesspiel();
        for (const std::vector<char>& keys : recorded.keysBeforeTick) {
            for (char key : keys)
                game.FormKeyPress(key);
            host.advance(rules::timerinterval);
            game.Timer1Timer();
        }
        if (host.timerEnabled() || game.level != recorded.level || game.score != recorded.score) {
            state.SkipWithError("the replay left the recorded game");
            break;
        }
    }
    state.counters["ticks"] = static_cast<double>(recorded.keysBeforeTick.size());
    state.counters["levels"] = recorded.level;
    state.counters["trios"] = static_cast<double>(recorded.trios);
    state.counters["tickRate"] =
        benchmark::Counter(static_cast<double>(recorded.keysBeforeTick.size()),
                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(playWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
