// Plays whole games with the scripted player and checks the invariants after every tick. Now and
// then the player pauses and resumes; games start with the tick counter anywhere, just before it
// turns negative and just before it wraps included.
// Usage: rules_soak [games] [first seed]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "player.h"
#include "recording_host.h"
#include "rules/game.h"
#include "violations.h"

namespace {

using rules::Game;
using rules::RecordingHost;

// A game that runs this long has hung: whole games take some ten thousand ticks.
constexpr int64_t tickLimit = 2'000'000;

struct Totals {
    int64_t ticks = 0;
    int64_t trios = 0;
    int32_t highestLevel = 0;
};

[[noreturn]] void fail(uint64_t seed, int64_t tick, const std::string& what) {
    std::fprintf(stderr, "soak: seed %llu, tick %lld: %s\n", static_cast<unsigned long long>(seed),
                 static_cast<long long>(tick), what.c_str());
    std::exit(1);
}

uint32_t startClock(uint64_t seed, std::mt19937_64& chance) {
    const auto shortly = static_cast<uint32_t>(chance() % 600'000);
    switch (seed % 3) {
        case 0:
            return 0x80000000u - shortly;
        case 1:
            return 0u - shortly;
        default:
            return static_cast<uint32_t>(chance());
    }
}

// The Pause button, a while away, then Play, as the main window does them.
void pauseAndResume(Game& game, RecordingHost& host, std::mt19937_64& chance) {
    game.pause();
    host.advance(static_cast<uint32_t>(chance() % 100'000));
    game.resume();
}

void play(uint64_t seed, Totals& totals) {
    std::mt19937_64 chance(seed ^ 0x5EEDu);
    RecordingHost host(seed);
    host.keepLog = false;
    host.setClock(startClock(seed, chance));
    Game game{host};
    game.clearField();
    game.neuesspiel();
    player::Player player(seed);

    int64_t tick = 0;
    while (host.timerEnabled()) {
        if (tick == tickLimit) fail(seed, tick, "the game never ended");
        player.beforeTick(game);
        host.advance(rules::timerinterval);
        const int32_t lines = game.lines;
        game.Timer1Timer();
        ++tick;
        if (game.lines != lines) ++totals.trios;
        const std::string broken = host.timerEnabled() ? invariants::brokenRunning(game, host)
                                                       : invariants::brokenAlways(game);
        if (!broken.empty()) fail(seed, tick, broken);
        if (host.timerEnabled() && chance() % 1500 == 0) {
            pauseAndResume(game, host, chance);
            if (auto after = invariants::brokenRunning(game, host); !after.empty()) {
                fail(seed, tick, "after a pause: " + after);
            }
        }
    }
    if (host.count(RecordingHost::Kind::gameOver) != 1) fail(seed, tick, "no game-over box");
    totals.ticks += tick;
    totals.highestLevel = std::max(totals.highestLevel, game.level);
}

}  // namespace

int main(int argc, char** argv) {
    const uint64_t games = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000;
    const uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const auto start = std::chrono::steady_clock::now();
    Totals totals;
    for (uint64_t seed = first; seed < first + games; ++seed)
        play(seed, totals);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf(
        "soak: %llu games (seeds %llu..%llu), %lld ticks, %lld trios, up to level %d, in %.1f s\n",
        static_cast<unsigned long long>(games), static_cast<unsigned long long>(first),
        static_cast<unsigned long long>(first + games - 1), static_cast<long long>(totals.ticks),
        static_cast<long long>(totals.trios), totals.highestLevel, took.count());
    return 0;
}
