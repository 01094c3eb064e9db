/*
 * Builds SDL events by hand and queues them, so that a test's input takes the same way through the
 * application as a user's. Each event carries the form's window ID, which says whose input it is.
 * The push functions only queue: nothing reacts until the application processes its events, in the
 * order they were pushed.
 */
#include "input.h"

void showAndPaint(forms::Application& app, forms::Form& form) {
    form.show();
    app.processPendingEvents();
}

void pushMouseButton(const forms::Form& form, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = form.windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The motion comes first so that the pointer is already over the spot when the button goes down.
void pushClick(const forms::Form& form, int x, int y) {
    pushMotion(form, x, y);
    pushMouseButton(form, true, x, y);
    pushMouseButton(form, false, x, y);
}

// The name must exist on the form, as the result is used unchecked. Halves are cut: edges 10 and
// 31 give 20.
void pushClick(const forms::Form& form, std::string_view control) {
    const forms::Rect r = form.findComponent(control)->formRect();
    pushClick(form, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void pushMotion(const forms::Form& form, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = form.windowId();
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void pushWheel(const forms::Form& form, int x, int y, int steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = form.windowId();
    e.wheel.y = steps;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    SDL_PushEvent(&e);
}

// Queues key down, then the text if there is any, then key up. Null or empty text sends no text
// event, as for arrow keys.
void pushKey(const forms::Form& form, SDL_Keycode sym, Uint16 mod, const char* text, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = form.windowId();
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    if (text && *text) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.windowID = form.windowId();
        // Text that does not fit the event's fixed buffer is cut, with room kept for the closing
        // zero.
        SDL_strlcpy(t.text.text, text, sizeof t.text.text);
        SDL_PushEvent(&t);
    }
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// The event's two data fields stay zero, so a size or position cannot be passed this way.
void pushWindowEvent(const forms::Form& form, SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = form.windowId();
    e.window.event = event;
    SDL_PushEvent(&e);
}

TestPicture picture(int width, int height, const std::function<forms::Color(int x, int y)>& pixel) {
    TestPicture p{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const forms::Color c = pixel(x, y);
            // Packs a pixel as 0xRRGGBB, row by row from the top: red 255, green 128, blue 0 give
            // 0xFF8000.
            p.words.push_back(static_cast<std::uint32_t>(forms::redOf(c)) << 16 |
                              static_cast<std::uint32_t>(forms::greenOf(c)) << 8 |
                              forms::blueOf(c));
        }
    }
    return p;
}
