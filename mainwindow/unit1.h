// The main window: the well, the Play and side buttons, the counters and the preview of the
// next trio. It owns the game and is the rules' window.
#pragma once

#include <cstdint>
#include <string_view>

#include "forms/forms.h"
#include "rules/game.h"
#include "rules/host.h"

class TForm2;
class TForm3;
class TForm4;
class TForm5;

class TForm1 : public forms::Form, private rules::Host {
  public:
    // The dialogs are created after the main window; it opens them modally.
    struct Dialogs {
        TForm2* about;
        TForm3* help;
        TForm4* gameOver;
        TForm5* confirm;
    };

    explicit TForm1(forms::Application& app);
    void useDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }

    rules::Game game{*this};
    forms::Timer& Timer1;

    // Event handlers.
    void FormCreate();
    void FormActivate();
    void FormPaint();
    void Image1Click();
    void imPauseClick();
    void imHelpClick();
    void imInfoClick();
    void imexitClick();
    void Image2Click();
    void Timer1Timer();
    // Start on a game pad: Play while no game runs or it is paused, Pause while it runs.
    void startButton();

    // Repaints the cells of the well whose picture changed, the falling trio on top.
    void zeichnen() override;
    // Shows a value on a counter display, clamped to its digits.
    void anzeige(int32_t display, int32_t value) override;
    // Sets the side buttons from the game's state.
    void schalter() override;
    // Asks the question in the confirmation box; true when answered with OK.
    bool wirklich(std::string_view question);

  private:
    // The rest of the rules' window.
    void preview(int32_t first, int32_t middle, int32_t last) override;
    void setTimerEnabled(bool enabled) override { Timer1.setEnabled(enabled); }
    bool timerEnabled() const override { return Timer1.enabled(); }
    void showGameOver() override;
    uint32_t tickCount() override { return forms::tickCount(); }
    void sleep(int32_t ms) override;
    double random() override { return random_.real(); }

    // A game pad's face buttons play as the turn and drop keys do; false for any other key.
    bool gamepadButton(int key);
    void noteFallStep() const;
    void createControls();
    void bindEvents();
    forms::Picture& picture(std::string_view name) const;
    // The stone picture of a cell code, or none for a code without one.
    const forms::Picture* stonePicture(int32_t code) const;
    void setButton(std::string_view button, std::string_view face, bool active);

    forms::Random random_;
    Dialogs dialogs_{};
    bool activated_ = false;
};
