#pragma once

// The user's hand in tests: input goes through the SDL event queue as X delivers it.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "forms/forms.h"

// Shows the form and lets it paint.
void showAndPaint(forms::Application& app, forms::Form& form);

// Queues input the way X delivers it; the application handles it on its next pass.
void pushClick(const forms::Form& form, int x, int y);
// A click at the centre of the named control.
void pushClick(const forms::Form& form, std::string_view control);
void pushMotion(const forms::Form& form, int x, int y);
void pushMouseButton(const forms::Form& form, bool down, int x, int y);
void pushWheel(const forms::Form& form, int x, int y, int steps);
void pushKey(const forms::Form& form, SDL_Keycode sym, Uint16 mod, const char* text,
             bool repeat = false);
void pushWindowEvent(const forms::Form& form, SDL_WindowEventID event);

// A picture of the given size, every pixel from the function; it converts to the pixels a
// picture or an icon takes for as long as it lives.
struct TestPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> words;
    operator forms::Pixels() const { return {width, height, words}; }
};
TestPicture picture(int width, int height, const std::function<forms::Color(int x, int y)>& pixel);
