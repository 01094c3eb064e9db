// A game pad in the main window: its buttons are keys of their own; the d-pad and stick arrive
// as the arrow keys and need nothing here.
#include "mainwindow/unit1.h"

bool TForm1::gamepadButton(int key) {
    switch (key) {
        case forms::vk::gamepadA:
        case forms::vk::gamepadX:
            game.FormKeyDown(forms::vk::up);
            return true;
        case forms::vk::gamepadB:
        case forms::vk::gamepadY:
            game.FormKeyPress(' ');
            return true;
        case forms::vk::gamepadMenu:
            startButton();
            return true;
        default:
            return false;
    }
}

// A running game pauses without the question Play would put; otherwise Play starts or resumes.
void TForm1::startButton() {
    if (Timer1.enabled()) return imPauseClick();
    Image1Click();
}
