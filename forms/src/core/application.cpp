#include "forms/application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "core/gamepad.h"
#include "desktop/desktop.h"
#include "drawing/text.h"
#include "forms/keys.h"
#include "forms/platform.h"
#include "forms/timer.h"
#include "forms/trace.h"
#include "screen/screen.h"

namespace forms {

namespace {

// SDL's key as the virtual key code onKeyDown takes; 0 for a key that has none.
int virtualKey(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return vk::f1 + (sym - SDLK_F1);
    const bool numLock = (key.mod & KMOD_NUM) != 0;
    struct Pad {
        SDL_Keycode sym;
        int digit;       // Num Lock on: the digit keys
        int navigation;  // Num Lock off: the arrow and cursor block keys
    };
    static constexpr Pad keypad[] = {
        {SDLK_KP_0, vk::numpad0, vk::insert},    {SDLK_KP_1, vk::numpad0 + 1, vk::end},
        {SDLK_KP_2, vk::numpad0 + 2, vk::down},  {SDLK_KP_3, vk::numpad0 + 3, vk::pageDown},
        {SDLK_KP_4, vk::numpad0 + 4, vk::left},  {SDLK_KP_5, vk::numpad0 + 5, vk::clear},
        {SDLK_KP_6, vk::numpad0 + 6, vk::right}, {SDLK_KP_7, vk::numpad0 + 7, vk::home},
        {SDLK_KP_8, vk::numpad0 + 8, vk::up},    {SDLK_KP_9, vk::numpad0 + 9, vk::pageUp},
        {SDLK_KP_PERIOD, vk::decimal, vk::del}};
    for (const auto& p : keypad) {
        if (p.sym == sym) return numLock ? p.digit : p.navigation;
    }
    static constexpr std::pair<SDL_Keycode, int> others[] = {
        // the arrows, then the keys of the main block, then the keypad's operators
        {SDLK_LEFT, vk::left},
        {SDLK_UP, vk::up},
        {SDLK_RIGHT, vk::right},
        {SDLK_DOWN, vk::down},
        {SDLK_SPACE, vk::space},
        {SDLK_RETURN, vk::enter},
        {SDLK_KP_ENTER, vk::enter},
        {SDLK_ESCAPE, vk::escape},
        {SDLK_BACKSPACE, vk::back},
        {SDLK_TAB, vk::tab},
        {SDLK_INSERT, vk::insert},
        {SDLK_DELETE, vk::del},
        {SDLK_HOME, vk::home},
        {SDLK_END, vk::end},
        {SDLK_PAGEUP, vk::pageUp},
        {SDLK_PAGEDOWN, vk::pageDown},
        {SDLK_LSHIFT, vk::shift},
        {SDLK_RSHIFT, vk::shift},
        {SDLK_LCTRL, vk::control},
        {SDLK_RCTRL, vk::control},
        {SDLK_LALT, vk::alt},
        {SDLK_RALT, vk::alt},
        {SDLK_KP_PLUS, vk::add},
        {SDLK_KP_MINUS, vk::subtract},
        {SDLK_KP_MULTIPLY, vk::multiply},
        {SDLK_KP_DIVIDE, vk::divide}};
    for (const auto& [s, code] : others) {
        if (s == sym) return code;
    }
    return 0;
}

// Typed text arrives as UTF-8; the windows take one 8-bit character at a time (Latin-1).
std::vector<char> typedCharacters(const char* utf8) {
    std::vector<char> out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        if (*p < 0x80) {
            out.push_back(static_cast<char>(*p++));
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            const unsigned code = (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
            if (code < 0x100) out.push_back(static_cast<char>(code));
            p += 2;
        } else {
            ++p;
            while ((*p & 0xC0) == 0x80)
                ++p;
        }
    }
    return out;
}

}  // namespace

void Application::CursorDeleter::operator()(SDL_Cursor* c) const {
    SDL_FreeCursor(c);
}

Application::DisplayWatch::DisplayWatch(const std::string& title) {
    desktop::watchDisplay(title);
}

Application::DisplayWatch::~DisplayWatch() {
    desktop::unwatchDisplay();
}

Application::Application(ScreenOptions options) {
    // A drain may stop early (a modal form just got its result); with SDL's poll sentinel
    // left in the queue the next drain would then end before the events behind it.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    // SDL drops a click that it reads within 10 ms of reading the window's focus event; a
    // program that is busy (or slowed down) reads both together, and the first click into a
    // window just shown would be lost.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // With a game pad open, SDL's wait would otherwise poll it every millisecond; the pads
    // are read on a timer of ours instead.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    desktop::openVideo();
    // A factor asked for is kept; the desktop's is lowered where the windows would not fit.
    const bool asked = options.scale > 0;
    LargestForm largest = [this] { return largestForm(); };
    if (options.compose || desktop::composesWindows()) {
        screen_ = composedScreen(asked ? options.scale : desktop::scale(nullptr), largest,
                                 desktop::screenOutput);
    } else {
        screen_ = nativeScreen(options.scale, largest);
    }
    SDL_StartTextInput();
    gamepads_ = std::make_unique<Gamepads>(
        *this, [this](int key) { gamepadKey(key); },
        [this] {
            if (onHidden) onHidden();
        },
        [this] {
            return std::any_of(timers_.begin(), timers_.end(), [this](const Timer* t) {
                return t->pending() && !gamepads_->owns(*t);
            });
        });
}

Application::~Application() {
    desktop::quietDisplay();
    gamepads_.reset();
    owned_.clear();
    screen_.reset();
    typefaces_.reset();
    arrowCursor_.reset();
    handCursor_.reset();
    SDL_Quit();
}

int Application::main(std::string_view title, const std::function<void(Application&)>& setup) {
    const std::string name(title);
    try {
        Application app;
        app.setTitle(name);
        setup(app);
        app.run();
    } catch (const StartupError& e) {
        desktop::reportStartupError(name, e.what());
        return desktop::finish(1);
    }
    return desktop::finish(0);
}

void Application::registerForm(Form& f) {
    forms_.push_back(&f);
}

void Application::unregisterForm(Form& f) {
    std::erase(forms_, &f);
    std::erase(modalStack_, &f);
    if (active_ == &f) active_ = nullptr;
    if (mainForm_ == &f) mainForm_ = nullptr;
}

void Application::registerTimer(Timer& t) {
    timers_.push_back(&t);
}

void Application::unregisterTimer(Timer& t) {
    std::erase(timers_, &t);
}

void Application::run() {
    if (!mainForm_) return;
    mainForm_->show();
    while (!terminated_)
        handleNextEvents();
    flush();
}

bool Application::innermostLoopDone() const {
    return terminated_ ||
           (!modalStack_.empty() && modalStack_.back()->modalResult() != ModalResult::none);
}

int Application::waitBudget(int maxWaitMs) const {
    int budget = maxWaitMs;
    const std::uint32_t now = tickCount();
    for (const Timer* t : timers_) {
        if (!t->pending()) continue;
        const int until = std::max(0, static_cast<std::int32_t>(t->wakeAt(now) - now));
        budget = budget < 0 ? until : std::min(budget, until);
    }
    return budget;
}

void Application::handleNextEvents(int maxWaitMs) {
    flush();
    // Once the first frame is on the screen.
    gamepads_->open();
    SDL_Event e;
    if (desktop::waitEvent(e, waitBudget(maxWaitMs))) {
        dispatch(e);
        flush();
    }
    processPendingEvents();
}

void Application::processPendingEvents() {
    gamepads_->open();
    SDL_Event e;
    // Stop as soon as the innermost loop may end, so input after a modal form's closing
    // click goes to the form beneath.
    while (!innermostLoopDone() && SDL_PollEvent(&e) != 0) {
        dispatch(e);
        flush();
    }
    fireTimers();
    flush();
}

void Application::fireTimers() {
    // A handler may create or destroy timers, so the list is read afresh after each one;
    // no copy, so even a timer ticking every few milliseconds allocates nothing.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (innermostLoopDone()) return;
        if (timers_[i]->fireIfDue(tickCount())) flush();
    }
}

void Application::gamepadKey(int virtualKey) {
    Form* f = modalStack_.empty() ? (active_ ? active_ : mainForm_) : modalStack_.back();
    f = inputTarget(f);
    if (f && f->onKeyDown) f->onKeyDown(virtualKey);
}

void Application::flush() {
    for (Form* f : forms_)
        pushedRects_ += static_cast<std::uint64_t>(f->flush());
}

void Application::sleep(std::uint32_t ms) {
    flush();
    SDL_Delay(ms);
}

int Application::scale() const {
    return screen_->scale();
}

Size Application::largestForm() const {
    Size largest;
    for (const Form* f : forms_) {
        largest.width = std::max(largest.width, f->clientWidth());
        largest.height = std::max(largest.height, f->clientHeight());
    }
    return largest;
}

Form* Application::formOf(const ScreenWindow* window) const {
    if (!window) return nullptr;
    for (Form* f : forms_) {
        if (f->openedWindow() == window) return f;
    }
    return nullptr;
}

Form* Application::inputTarget(Form* f) const {
    if (!f || !f->visible()) return nullptr;
    if (!modalStack_.empty() && f != modalStack_.back()) return nullptr;
    return f;
}

void Application::enterModal(Form& f) {
    Form* owner = active_ ? active_ : mainForm_;
    returnTo_.push_back(active_);
    modalStack_.push_back(&f);
    if (owner && owner != &f) f.screenWindow().setModalFor(owner->screenWindow());
}

void Application::leaveModal(Form& f) {
    const auto at = std::find(modalStack_.begin(), modalStack_.end(), &f);
    if (at == modalStack_.end()) return;
    const auto index = at - modalStack_.begin();
    Form* previous = returnTo_[static_cast<std::size_t>(index)];
    modalStack_.erase(at);
    returnTo_.erase(returnTo_.begin() + index);
    // Hand the focus back without activating again; without a window manager the keyboard
    // focus would otherwise stay nowhere and no key would arrive.
    active_ = previous;
    if (previous && previous->visible()) previous->screenWindow().focus();
}

// The desktop may have brought the clicked window above the dialog that blocks it: the game
// would look frozen, its dialog out of sight.
void Application::raiseBlocking(const Form& clicked) {
    if (modalStack_.empty() || !clicked.visible()) return;
    Form* dialog = modalStack_.back();
    if (dialog != &clicked && dialog->visible()) dialog->screenWindow().raise();
}

void Application::setCursor(Cursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    // Made when first needed: loading the cursor theme is no part of showing the first frame.
    auto& shape = c == Cursor::hand ? handCursor_ : arrowCursor_;
    if (!shape) {
        shape.reset(SDL_CreateSystemCursor(c == Cursor::hand ? SDL_SYSTEM_CURSOR_HAND
                                                             : SDL_SYSTEM_CURSOR_ARROW));
    }
    if (shape) SDL_SetCursor(shape.get());
}

const Typeface& Application::font(const Font& f) {
    if (!typefaces_) typefaces_ = std::make_unique<Typefaces>();
    return typefaces_->get(f);
}

void Application::dispatch(const SDL_Event& e) {
    trace::note("event", e.type);
    if (desktop::hidesProgram(e)) {
        if (onHidden) onHidden();
        return;
    }
    if (gamepads_->handle(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            terminate();
            return;
        case SDL_WINDOWEVENT: {
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                return screen_->exposed(e.window.windowID);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                return screen_->resized(e.window.windowID);
            if (e.window.event != SDL_WINDOWEVENT_CLOSE) return;
            Form* f = formOf(screen_->windowOf(e.window.windowID));
            if (f && (modalStack_.empty() || f == modalStack_.back())) f->close();
            return;
        }
        case SDL_KEYDOWN: {
            Form* f = inputTarget(formOf(screen_->keyTarget(e.key.windowID, activeWindow())));
            if (!f) return;
            // Alt+F4 closes even where no window manager does it.
            if (e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT)) return f->close();
            const int code = virtualKey(e.key.keysym);
            if (code != 0 && f->onKeyDown) f->onKeyDown(code);
            return;
        }
        case SDL_TEXTINPUT: {
            Form* f = inputTarget(formOf(screen_->keyTarget(e.text.windowID, activeWindow())));
            if (!f) return;
            for (char c : typedCharacters(e.text.text)) {
                if (f->onKeyPress) f->onKeyPress(c);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT) return;
            const PointerTarget at = screen_->pointer(e.button.windowID, e.button.x, e.button.y);
            Form* clicked = formOf(at.window);
            if (Form* f = inputTarget(clicked)) {
                f->mouseButton(e.type == SDL_MOUSEBUTTONDOWN, at.x, at.y);
            } else if (clicked && e.type == SDL_MOUSEBUTTONDOWN) {
                raiseBlocking(*clicked);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            const PointerTarget at = screen_->pointer(e.motion.windowID, e.motion.x, e.motion.y);
            Form* f = inputTarget(formOf(at.window));
            if (!f) return setCursor(Cursor::arrow);
            f->mouseMotion(at.x, at.y);
            return;
        }
        case SDL_MOUSEWHEEL: {
            const PointerTarget at =
                screen_->pointer(e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY);
            Form* f = inputTarget(formOf(at.window));
            if (!f) return;
            const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            f->mouseWheel(at.x, at.y, steps);
            return;
        }
        default:
            return;
    }
}

}  // namespace forms
