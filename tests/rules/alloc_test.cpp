/*
 * Plays a whole game with every plain operator new in the test program counted, and expects none
 * while the rules run. The replaced operators serve the entire binary, so the flag limits counting
 * to the game itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "recording_host.h"
#include "rules/game.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    // malloc(0) may return null, which would look like exhaustion here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(Allocation, AWholeGameAllocatesNothing) {
    rules::RecordingHost host(7);
    host.keepLog = false;
    rules::Game game{host};

    counting = true;
    game.clearField();
    game.neuesspiel();
    // The bound ends the loop even if the game never does.
    for (int tick = 0; host.timerEnabled() && tick < 1'000'000; ++tick) {
        host.advance(rules::timerinterval);
        game.FormKeyPress("4565 "[tick % 5]);
        if (tick % 97 == 0) {
            game.zudecken();
            game.aufdecken();
        }
        game.Timer1Timer();
    }
    counting = false;

    EXPECT_FALSE(host.timerEnabled()) << "the game reached its end";
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
