// The real windows played by a game pad alone: SDL's virtual joystick, no key and no click.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "forms/memo.h"
#include "pad.h"
#include "program.h"

namespace {

// The program's windows, the main window shown and a pad plugged in.
class PadGame : public ::testing::Test, protected ProgramWindows {
  protected:
    rules::Game& game = form1.game;
    std::unique_ptr<VirtualPad> pad;

    void SetUp() override {
        form1.show();
        app.processPendingEvents();
        pad = std::make_unique<VirtualPad>();
        readPads(app);
    }

    void tap(SDL_GameControllerButton button) {
        pad->press(button);
        readPads(app);
        pad->release(button);
        readPads(app);
    }
};

// From inside a dialog's nested loop, the pad's buttons pressed and released one by one once
// the dialog is up, as a player's thumb would.
class PadHand {
  public:
    PadHand(forms::Application& app, VirtualPad& pad, forms::Form& dialog,
            std::vector<SDL_GameControllerButton> buttons)
        : timer_(app, "hand", 30) {
        timer_.onTimer = [&dialog, &pad, buttons = std::move(buttons), this] {
            if (!dialog.modal() || next_ >= 2 * buttons.size()) return;
            const auto button = buttons[next_ / 2];
            if (next_ % 2 == 0 && before) before();
            next_ % 2 == 0 ? pad.press(button) : pad.release(button);
            // Read at once: the virtual pad has a state, no queue, and a press released before
            // the next read would be lost.
            SDL_GameControllerUpdate();
            ++next_;
        };
        timer_.setEnabled(true);
    }
    // Called before each press, the dialog up.
    std::function<void()> before;

  private:
    forms::Timer timer_;
    std::size_t next_ = 0;
};

TEST_F(PadGame, WholeGameByPadAlone) {
    // Start: a new game, as Play.
    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(form1.Timer1.enabled());
    ASSERT_NE(game.current, 0);
    EXPECT_EQ(game.level, 1);

    const int32_t col = game.col;
    tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(game.col, col - 1);
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(game.col, col + 1);

    const int32_t row = game.row;
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(runUntil([&] { return game.row > row; }));
    const int32_t orient = game.orient;
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_NE(game.orient, orient);
    tap(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(game.orient, orient);

    // B drops the trio; the next one comes.
    const int32_t lines = game.lines;
    tap(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(runUntil([&] { return game.lines == lines + 1; }));

    // Start pauses a running game without asking, and again resumes it.
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(form1.Timer1.enabled());
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(game.paused);
    EXPECT_TRUE(form1.Timer1.enabled());
    EXPECT_FALSE(form5.visible());

    // Skull stones under the spawn cells: Y drops this trio onto them, the next finds its start
    // taken, and the game-over box takes A.
    game.board[4][2] = 5;
    game.board[5][2] = 6;
    game.board[6][2] = 7;
    PadHand hand(app, *pad, form4, {SDL_CONTROLLER_BUTTON_A});
    bool boxShown = false;
    hand.before = [&] { boxShown = form4.visible(); };
    tap(SDL_CONTROLLER_BUTTON_Y);
    ASSERT_TRUE(runUntil([&] { return !form1.Timer1.enabled() && !form4.visible(); }));
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(game.current, 0);

    // And Start plays again.
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(form1.Timer1.enabled());
    EXPECT_EQ(game.level, 1);
}

TEST_F(PadGame, UnpluggedPadPausesTheGameAndAnotherResumesIt) {
    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(form1.Timer1.enabled());
    pad->unplug();
    readPads(app);
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(form1.Timer1.enabled());

    VirtualPad other;
    readPads(app);
    EXPECT_TRUE(game.paused) << "plugging in is no Play";
    other.press(SDL_CONTROLLER_BUTTON_START);
    readPads(app);
    EXPECT_FALSE(game.paused);
    EXPECT_TRUE(form1.Timer1.enabled());
}

TEST_F(PadGame, HelpScrollsByDpadAndClosesByB) {
    auto& memo = *form3.find<forms::Memo>("Memo1");
    std::vector<int> topLines;
    PadHand hand(app, *pad, form3,
                 {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                  SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_B});
    hand.before = [&] { topLines.push_back(memo.topLine()); };
    form1.imHelpClick();
    EXPECT_FALSE(form3.visible());
    ASSERT_EQ(topLines.size(), 4u);
    EXPECT_EQ(topLines[0], 0);
    EXPECT_GT(topLines[1], topLines[0]);
    EXPECT_GT(topLines[2], topLines[1]);
    EXPECT_LT(topLines[3], topLines[2]);
}

struct DialogCase {
    std::string name;
    forms::Form& (*dialog)(ProgramWindows&);
    SDL_GameControllerButton button;
    forms::ModalResult result;
};

class PadInDialog : public PadGame, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(PadInDialog, TakesOkOrCancel) {
    forms::Form& dialog = GetParam().dialog(*this);
    PadHand hand(app, *pad, dialog, {GetParam().button});
    EXPECT_EQ(dialog.showModal(), GetParam().result);
    EXPECT_FALSE(dialog.visible());
}

forms::Form& about(ProgramWindows& p) {
    return p.form2;
}
forms::Form& help(ProgramWindows& p) {
    return p.form3;
}
forms::Form& gameOver(ProgramWindows& p) {
    return p.form4;
}
forms::Form& confirm(ProgramWindows& p) {
    return p.form5;
}

using forms::ModalResult;
INSTANTIATE_TEST_SUITE_P(
    Gamepad, PadInDialog,
    ::testing::Values(
        DialogCase{"ConfirmOkByA", confirm, SDL_CONTROLLER_BUTTON_A, ModalResult::ok},
        DialogCase{"ConfirmOkByStart", confirm, SDL_CONTROLLER_BUTTON_START, ModalResult::ok},
        DialogCase{"ConfirmCancelByB", confirm, SDL_CONTROLLER_BUTTON_B, ModalResult::cancel},
        // Their OK closes them, as the window manager's close does.
        DialogCase{"AboutOkByA", about, SDL_CONTROLLER_BUTTON_A, ModalResult::cancel},
        DialogCase{"AboutClosedByB", about, SDL_CONTROLLER_BUTTON_B, ModalResult::cancel},
        DialogCase{"GameOverOkByStart", gameOver, SDL_CONTROLLER_BUTTON_START, ModalResult::cancel},
        DialogCase{"HelpClosedByA", help, SDL_CONTROLLER_BUTTON_A, ModalResult::cancel}),
    [](const auto& info) { return info.param.name; });

}  // namespace
