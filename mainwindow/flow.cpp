// The game's flow through the Play button and the side buttons, and the dialogs it opens.
#include <string>

#include "art/contact.h"
#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "dialogs/unit4.h"
#include "dialogs/unit5.h"
#include "mainwindow/unit1.h"
#include "rules/constants.h"

void TForm1::FormActivate() {
    // Only the first activation starts the program; a closing dialog hands the focus back.
    if (activated_) return;
    activated_ = true;
    game.paused = false;
    // The random numbers are seeded once per program run, not per game.
    random_.seedFromClock();
    game.clearField();
    for (int32_t display = rules::display::level; display <= rules::display::score; ++display)
        anzeige(display, 0);
    schalter();
}

// Paused is tested before the timer, so a paused game resumes without a question. A game in
// progress is replaced only after OK; with the timer off and no pause, a new one starts at once.
void TForm1::Image1Click() {
    if (game.paused) {
        game.resume();
    } else if (Timer1.enabled()) {
        if (wirklich("Wirklich neues Spiel?")) game.neuesspiel();
    } else {
        game.neuesspiel();
    }
    schalter();
}

// Also reached from the game pad's start button and when the program is hidden; a second call
// leaves the pause as it is.
void TForm1::imPauseClick() {
    if (!game.paused) game.pause();
    schalter();
}

// useDialogs must have run before this, as the dialog pointers start out null.
void TForm1::imHelpClick() {
    if (!Timer1.enabled()) dialogs_.help->showModal();
}

void TForm1::imInfoClick() {
    if (!Timer1.enabled()) dialogs_.about->showModal();
}

void TForm1::imexitClick() {
    if (Timer1.enabled()) return;
    if (wirklich("Spiel wirklich beenden?")) close();
}

void TForm1::Image2Click() {
    forms::openUrl(std::string(art::contact::web));
}

// All questions share one dialog, so the caption is set before each showing. Any result other than
// OK counts as no.
bool TForm1::wirklich(std::string_view question) {
    dialogs_.confirm->find<forms::Label>("Label1")->setCaption(std::string(question));
    return dialogs_.confirm->showModal() == forms::ModalResult::ok;
}

// Pause is live while the timer runs, the other three while it stands still. Faces ending in 1 go
// with a live button, those ending in 2 with a disabled one.
void TForm1::schalter() {
    const bool running = Timer1.enabled();
    setButton("imPause", running ? "p1" : "p2", running);
    setButton("imHelp", running ? "h2" : "h1", !running);
    setButton("imInfo", running ? "n2" : "n1", !running);
    setButton("imexit", running ? "e2" : "e1", !running);
}

void TForm1::setButton(std::string_view button, std::string_view face, bool active) {
    auto& b = picture(button);
    b.assign(picture(face));
    b.setCursor(active ? forms::Cursor::hand : forms::Cursor::arrow);
    b.setEnabled(active);
}

// Each code needs an artwork named i plus its number, since picture() dereferences what it finds;
// the layout has 0 to 3 and 5 to 7.
void TForm1::preview(int32_t first, int32_t middle, int32_t last) {
    picture("in1").assign(picture("i" + std::to_string(first)));
    picture("in2").assign(picture("i" + std::to_string(middle)));
    picture("in3").assign(picture("i" + std::to_string(last)));
}

void TForm1::showGameOver() {
    dialogs_.gameOver->showModal();
}
