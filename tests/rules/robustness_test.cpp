#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "invariants.h"
#include "recording_host.h"
#include "rules/game.h"

using rules::Game;
using rules::RecordingHost;

namespace {

// Draws the well as the main window does: the board with the falling trio on top, each cell
// through a picture that must exist. A trio cell outside the well would index out of the grid.
class WindowLikeHost : public RecordingHost {
  public:
    using RecordingHost::RecordingHost;
    Game* game = nullptr;

    void zeichnen() override {
        RecordingHost::zeichnen();
        if (game == nullptr) return;
        rules::Grid composed = game->board;
        if (game->current > 0) {
            const auto colours = rules::trioColours(game->current);
            const auto cells = game->currentCells();
            for (std::size_t i = 0; i < cells.size(); ++i) {
                ASSERT_TRUE(invariants::insideWell(cells[i]));
                composed[cells[i].col][cells[i].row] = colours[i];
            }
        }
        for (int32_t c = 1; c <= rules::cols; ++c) {
            for (int32_t r = 1; r <= rules::rows; ++r) {
                ASSERT_TRUE(invariants::isCellCode(composed[c][r]));
                game->shown[c][r] = composed[c][r];
            }
        }
    }
};

// The player and the window in one: every button, key and tick the window can deliver, in
// every state, with the clock jumping to the points where the tick counter turns negative and
// wraps.
class Session {
  public:
    explicit Session(uint64_t seed) : host_(seed), pick_(seed) {
        host_.keepLog = false;
        host_.game = &game_;
        constexpr std::array<uint32_t, 4> clocks{0, 0x7FFFF000u, 0xFFFFF000u, 12345};
        host_.setClock(clocks[pick(clocks.size())]);
        game_.clearField();
    }

    void act() {
        switch (pick(10)) {
            case 0:
            case 1:
            case 2:
                tick();
                return;
            case 3:
                game_.FormKeyPress("0123456789 \r\x1b"[pick(13)]);
                return;
            case 4:
                game_.FormKeyPress(static_cast<char>(pick(256)));
                return;
            case 5:
                game_.FormKeyDown(pick(2) == 0 ? 37 + static_cast<int32_t>(pick(4))
                                               : static_cast<int32_t>(pick(512)) - 256);
                return;
            case 6:
                if (pick(8) == 0) play();
                return;
            case 7:
                if (pick(4) == 0) pause();
                return;
            case 8:
                host_.advance(static_cast<uint32_t>(pick(pick(2) == 0 ? 40 : 5000)));
                return;
            default:
                // The counter only runs forwards; a long pause may bring it near its limits.
                if (!host_.timerEnabled() && pick(20) == 0) {
                    host_.setClock(pick(2) == 0 ? 0x7FFFFF00u : 0xFFFFFF00u);
                }
                return;
        }
    }

    // Which states this session has been through.
    struct Seen {
        bool beforeFirstGame = false;
        bool running = false;
        bool paused = false;
        bool afterGameOver = false;
        bool runningPastHalfTheCounter = false;
        bool runningAcrossTheWrap = false;
        bool idleTick = false;  // one the window would sleep through
    };
    Seen seen;

    void check() {
        const bool running = host_.timerEnabled();
        seen.beforeFirstGame |= game_.level == 0;
        seen.running |= running;
        seen.paused |= game_.paused;
        seen.afterGameOver |= !running && !game_.paused && game_.level > 0;
        seen.runningPastHalfTheCounter |= running && game_.tickbase < 0;
        seen.runningAcrossTheWrap |=
            running && host_.clock() < static_cast<uint32_t>(game_.tickbase);

        ASSERT_NO_FATAL_FAILURE(invariants::checkAlways(game_));
        ASSERT_FALSE(host_.timerEnabled() && game_.paused);
        if (host_.timerEnabled()) {
            ASSERT_NO_FATAL_FAILURE(invariants::checkRunning(game_, host_));
        }
    }

  private:
    uint32_t pick(std::size_t n) { return static_cast<uint32_t>(pick_() % n); }

    // The window's timer fires only while enabled.
    void tick() {
        host_.advance(rules::timerinterval);
        if (!host_.timerEnabled()) return;
        const uint32_t now = host_.clock();
        const bool idle = static_cast<int32_t>(game_.idleUntil(now) - now) > 0;
        const State before = state();
        game_.Timer1Timer();
        seen.idleTick |= idle;
        if (!idle) return;
        ASSERT_TRUE(state() == before) << "a tick the window sleeps through did something";
    }

    // All a tick can change, and the redraws it asks for.
    struct State {
        rules::Grid board;
        std::array<int32_t, 12> numbers;
        bool dropnow;
        int64_t score;
        int32_t redraws;
        bool operator==(const State&) const = default;
    };
    State state() const {
        const Game& g = game_;
        return {g.board,
                {g.current, g.col, g.row, g.orient, g.nextpiece, g.stepcount, g.interval,
                 g.tickbase, g.level, g.blocks, g.lines, g.blcounter()},
                g.dropnow,
                g.score,
                host_.count(RecordingHost::Kind::zeichnen)};
    }

    // The Play button: resume a paused game, else start a new one (the question answered yes).
    void play() {
        if (game_.paused) {
            game_.resume();
        } else {
            game_.neuesspiel();
        }
        host_.schalter();
    }

    void pause() {
        if (!game_.paused && host_.timerEnabled()) game_.pause();
        host_.schalter();
    }

    WindowLikeHost host_;
    Game game_{host_};
    std::mt19937_64 pick_;
};

TEST(Robustness, RandomButtonsKeysAndTicksStayInsideTheGridsInEveryState) {
    Session::Seen seen;
    for (uint64_t seed = 1; seed <= 80; ++seed) {
        Session session(seed);
        for (int32_t step = 0; step < 3000; ++step) {
            ASSERT_NO_FATAL_FAILURE(session.act()) << "seed " << seed << ", step " << step;
            ASSERT_NO_FATAL_FAILURE(session.check()) << "seed " << seed << ", step " << step;
        }
        seen.beforeFirstGame |= session.seen.beforeFirstGame;
        seen.running |= session.seen.running;
        seen.paused |= session.seen.paused;
        seen.afterGameOver |= session.seen.afterGameOver;
        seen.runningPastHalfTheCounter |= session.seen.runningPastHalfTheCounter;
        seen.runningAcrossTheWrap |= session.seen.runningAcrossTheWrap;
        seen.idleTick |= session.seen.idleTick;
    }
    EXPECT_TRUE(seen.beforeFirstGame);
    EXPECT_TRUE(seen.running);
    EXPECT_TRUE(seen.paused);
    EXPECT_TRUE(seen.afterGameOver);
    EXPECT_TRUE(seen.runningPastHalfTheCounter);
    EXPECT_TRUE(seen.runningAcrossTheWrap);
    EXPECT_TRUE(seen.idleTick);
}

}  // namespace
