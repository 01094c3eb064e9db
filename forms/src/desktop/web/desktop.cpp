// The browser: SDL has one canvas, on which every form is composed; waiting yields to the
// page (Asyncify), so timers and input keep flowing while the program's own loops run.
#include "desktop/desktop.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <SDL.h>
#include <emscripten.h>

#include "desktop/web/web.h"
#include "forms/startuperror.h"

namespace {

// Gives the page control until ms have passed or input arrives, whichever is first. SDL's
// handlers are registered before these (on the canvas and the window), so by the time this
// wakes the event is in SDL's queue. SDL's own wait would poll every millisecond instead.
// The listeners stay: adding and removing them on every wait costs the browser more than
// the wait itself.
// clang-format off
EM_ASYNC_JS(void, sleepUntilInput, (int ms), {
    if (!Module.inputWaiter) {
        const waiter = { wake: null };
        for (const kind of ["keydown", "keyup", "keypress", "mousedown", "mouseup", "mousemove",
                            "wheel", "touchstart", "touchmove", "touchend", "touchcancel",
                            "blur", "focus", "resize", "visibilitychange"]) {
            addEventListener(kind, () => { if (waiter.wake) waiter.wake(); }, { passive: true });
        }
        Module.inputWaiter = waiter;
    }
    const waiter = Module.inputWaiter;
    await new Promise(resolve => {
        const timer = setTimeout(() => waiter.wake(), ms);
        waiter.wake = () => {
            clearTimeout(timer);
            waiter.wake = null;
            resolve();
        };
    });
});

// A mail address opens the mail program without leaving an empty tab behind; a page opens
// in a new tab.
EM_JS(void, openInPage, (const char* address), {
    const url = UTF8ToString(address);
    if (url.startsWith("mailto:")) {
        location.href = url;
    } else {
        window.open(url, "_blank", "noopener");
    }
});

// The page shows what would otherwise only reach the console.
EM_JS(void, showErrorInPage, (const char* message), {
    if (Module.showError) Module.showError(UTF8ToString(message));
});

// What the page's net for uncaught errors needs of the program: a way to stop it for good (an
// aborted runtime wakes the program no more and calls none of its callbacks), and the text of a
// C++ exception, which reaches the page as the thrown object's address.
EM_JS(void, offerToPage, (), {
    Module.stop = () => { ABORT = true; };
    Module.thrownText = thrown => {
        const text = _morbelaThrownText(thrown, new ExceptionInfo(thrown).get_type());
        return text ? UTF8ToString(text) : "";
    };
});
// clang-format on

template <typename... Errors>
const char* whatOf(void* thrown, const std::type_info& type) {
    const char* text = nullptr;
    ((type == typeid(Errors) ? (text = static_cast<const Errors*>(thrown)->what()) : nullptr), ...);
    return text;
}

// Input the page has for us is checked at least this often, for kinds of events the wait
// above does not listen to.
constexpr int longestSleepMs = 500;

// The browser applies Num Lock itself and SDL does not know the lock's state: it reads a
// keypad key as its digit (key "4") or as its arrow (key "ArrowLeft") alike. The page's own
// event says which, and is heard before SDL's (capture on the window).
// clang-format off
EM_JS(void, watchKeypad, (), {
    addEventListener("keydown", event => {
        if (event.code.startsWith("Numpad")) Module.keypadDigit = event.key.length === 1 && "0123456789.,".includes(event.key);
    }, { capture: true, passive: true });
});
EM_JS(int, keypadGivesDigit, (), {
    return Module.keypadDigit ? 1 : 0;
});
// clang-format on

int numLockFromKeypad(void*, SDL_Event* event) {
    if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP) return 1;
    const SDL_Keycode sym = event->key.keysym.sym;
    if ((sym >= SDLK_KP_1 && sym <= SDLK_KP_0) || sym == SDLK_KP_PERIOD) {
        const int mod = keypadGivesDigit() ? event->key.keysym.mod | KMOD_NUM
                                           : event->key.keysym.mod & ~KMOD_NUM;
        event->key.keysym.mod = static_cast<Uint16>(mod);
        // SDL keeps the page from typing a keypad key, so its digit comes as no text: it is
        // typed here, as a desktop types it.
        if (event->type == SDL_KEYDOWN && (mod & KMOD_NUM) != 0) {
            SDL_Event typed{};
            typed.text.type = SDL_TEXTINPUT;
            typed.text.windowID = event->key.windowID;
            typed.text.text[0] = sym == SDLK_KP_PERIOD ? '.'
                                 : sym == SDLK_KP_0    ? '0'
                                                       : static_cast<char>('1' + (sym - SDLK_KP_1));
            SDL_PushEvent(&typed);
        }
    }
    return 1;
}

}  // namespace

// The message of an exception of a kind the program throws, or null for another kind.
extern "C" EMSCRIPTEN_KEEPALIVE const char* morbelaThrownText(void* thrown,
                                                              const std::type_info* type) {
    return whatOf<forms::StartupError, std::bad_alloc, std::invalid_argument, std::runtime_error,
                  std::logic_error, std::out_of_range, std::length_error>(thrown, *type);
}

namespace forms::desktop {

void openVideo() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw StartupError(std::string("cannot open a window: ") + SDL_GetError());
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Keys are read where the game is, so Tab can take the focus on to the rest of the page.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    watchKeypad();
    offerToPage();
    SDL_SetEventFilter(numLockFromKeypad, nullptr);
}

void reportStartupError(const std::string& title, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    showErrorInPage(message.c_str());
}

void endWithError(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    showErrorInPage(message.c_str());
    finish(1);
}

// The page scales the canvas to the device's pixels itself.
int scale(SDL_Window*) {
    return 1;
}

bool composesWindows() {
    return true;
}

// The composed screen stacks and focuses its forms itself; no native window is made here.
bool setOwner(SDL_Window*, SDL_Window*) {
    return true;
}
void releaseOwner(SDL_Window*) {}
void focusWindow(SDL_Window*) {}
void windowMade(SDL_Window*) {}
bool keepsDialogsAbove() {
    return true;
}

// Between the pauses main() runs from the page's event handlers, so its return would end
// nothing; exiting also tells the page (Module.onExit). The exit unwinds through what woke
// the program last, and Emscripten takes it for the end it is only from its own timer: woken
// by input, the page would report it as an error. So the program waits for that timer first.
int finish(int status) {
    emscripten_sleep(0);
    emscripten_force_exit(status);
    return status;
}

bool waitEvent(SDL_Event& event, int timeoutMs) {
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        if (SDL_PollEvent(&event) != 0) return true;
        int sleep = longestSleepMs;
        if (timeoutMs >= 0) {
            const int left = timeoutMs - static_cast<int>(SDL_GetTicks() - start);
            if (left <= 0) return false;
            sleep = std::min(sleep, left);
        }
        sleepUntilInput(sleep);
    }
}

// SDL tells of the page's visibility as its one window hidden and shown.
bool hidesProgram(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_HIDDEN;
}

void openUrl(const std::string& url) {
    openInPage(url.c_str());
}

// The page's own script reads the pads (web/gamepad.js) and hands their keys to
// morbelaGamepad, which queues them as events of this type.
bool readsGamepads() {
    return false;
}

namespace {

std::uint32_t gamepadEventType() {
    static const std::uint32_t type = SDL_RegisterEvents(1);
    return type;
}

}  // namespace

std::optional<int> gamepadKey(const SDL_Event& event) {
    if (event.type != gamepadEventType()) return std::nullopt;
    return event.user.code;
}
bool watchInputDevices(std::uint32_t) {
    return false;
}
void unwatchInputDevices() {}

void watchDisplay(const std::string&) {}
void unwatchDisplay() {}
void quietDisplay() {}

}  // namespace forms::desktop

// Called by the page's script (web/gamepad.js): a pad's key, or 0 when a pad went away.
extern "C" EMSCRIPTEN_KEEPALIVE void morbelaGamepad(int key) {
    SDL_Event e{};
    e.type = forms::desktop::gamepadEventType();
    e.user.code = key;
    SDL_PushEvent(&e);
}
