// libFuzzer target: bytes become what the main window can hand the rules — timer ticks, typed
// characters, virtual key codes, the Play and Pause buttons, the answer of the confirmation box
// — and jumps of the tick counter, in every state: before the first game, running, paused,
// asking, after game over, with the counter near 2^31 and 2^32. The invariants are checked
// after every action; a broken one aborts with its name.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "recording_host.h"
#include "rules/constants.h"
#include "rules/game.h"
#include "violations.h"

namespace {

using rules::Game;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "rules_fuzz: %s\n", what.c_str());
    std::abort();
}

class Input {
  public:
    Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ == size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint32_t word() {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
            w = w << 8 | byte();
        return w;
    }

  private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The window as the rules see it: the timer fires only while enabled, the game-over box is
// closed at once, and every redraw composes the well with the falling trio on top, as the
// window paints it, so a trio cell outside the well is caught where it would be drawn.
class WindowLikeHost : public rules::RecordingHost {
  public:
    using RecordingHost::RecordingHost;
    Game* game = nullptr;
    // The buttons' state from the last schalter: Pause takes clicks only while a game runs.
    bool pauseActive = false;

    void schalter() override {
        RecordingHost::schalter();
        pauseActive = timerEnabled();
    }

    void zeichnen() override {
        RecordingHost::zeichnen();
        if (game == nullptr) return;
        rules::Grid composed = game->board;
        if (game->current != 0) {
            const auto colours = rules::trioColours(game->current);
            const auto cells = game->currentCells();
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (!invariants::insideWell(cells[i])) fail("a trio cell drawn outside the well");
                composed[cells[i].col][cells[i].row] = colours[i];
            }
        }
        for (int32_t c = 1; c <= rules::cols; ++c) {
            for (int32_t r = 1; r <= rules::rows; ++r) {
                if (!invariants::isCellCode(composed[c][r])) fail("a cell without a picture drawn");
                game->shown[c][r] = composed[c][r];
            }
        }
    }
};

class Session {
  public:
    explicit Session(Input& in) : in_(in), host_(in.word()) {
        host_.keepLog = false;
        host_.game = &game_;
        host_.setClock(clockNear(in_.byte()));
        // The window's first activation.
        game_.paused = false;
        game_.clearField();
        host_.schalter();
    }

    void act() {
        switch (in_.byte() % 14) {
            case 0:
                return tick();
            case 1:
                for (int n = in_.byte(); n >= 0; --n)
                    tick();
                return;
            case 2:
                return typed(static_cast<char>(in_.byte()));
            case 3:
                return typed(" 024568"[in_.byte() % 7]);
            case 4:
                return keyDown(rules::vk::left + in_.byte() % 4);
            case 5:
                return keyDown(in_.byte());
            case 6:
                return playClick();
            case 7:
                return pauseClick();
            case 8:
                return answer(true);
            case 9:
                return answer(false);
            case 10:
                return host_.advance(in_.byte() * 97u);
            case 11:
                return host_.setClock(clockNear(in_.byte()));
            case 12:
                return host_.setClock(in_.word());
            default:
                return dropAndLand();
        }
    }

    void check() const {
        const std::string broken = host_.timerEnabled() ? invariants::brokenRunning(game_, host_)
                                                        : invariants::brokenAlways(game_);
        if (!broken.empty()) fail(broken);
        if (host_.timerEnabled() && game_.paused) fail("the timer runs while paused");
    }

  private:
    // Around where the counter turns negative, where it wraps, or where it starts.
    static uint32_t clockNear(uint8_t b) {
        constexpr uint32_t bases[] = {0x80000000u, 0u, 0x10000u};
        const uint32_t offset = (b >> 2) * 37u;
        return bases[b % 3] + ((b & 2) ? offset : 0u - offset);
    }

    // While a modal box is open the main window takes no input, but its timer keeps firing.
    void tick() {
        host_.advance(rules::timerinterval);
        if (host_.timerEnabled()) game_.Timer1Timer();
    }

    void typed(char key) {
        if (!asking_) game_.FormKeyPress(key);
    }

    void keyDown(int32_t key) {
        if (!asking_) game_.FormKeyDown(key);
    }

    void playClick() {
        if (asking_) return;
        if (game_.paused) {
            game_.resume();
        } else if (host_.timerEnabled()) {
            asking_ = true;  // "Wirklich neues Spiel?"; the answer comes as an action of its own
            return;
        } else {
            game_.neuesspiel();
        }
        host_.schalter();
    }

    void answer(bool yes) {
        if (!asking_) return;
        asking_ = false;
        if (yes) game_.neuesspiel();
        host_.schalter();
    }

    void pauseClick() {
        if (asking_ || !host_.pauseActive) return;
        if (!game_.paused) game_.pause();
        host_.schalter();
    }

    // The space bar, then ticks until the trio has landed: reaches full wells and game over
    // in few bytes.
    void dropAndLand() {
        typed(' ');
        const int32_t lines = game_.lines;
        for (int n = 0; n < 400 && host_.timerEnabled() && game_.lines == lines; ++n)
            tick();
    }

    Input& in_;
    WindowLikeHost host_;
    Game game_{host_};
    bool asking_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Input in(data, size);
    Session session(in);
    session.check();
    while (!in.empty()) {
        session.act();
        session.check();
    }
    return 0;
}
