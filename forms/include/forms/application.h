#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/font.h"
#include "forms/form.h"
#include "forms/startuperror.h"

struct SDL_Cursor;
union SDL_Event;

namespace forms {

class Gamepads;
class Timer;
class Screen;
class ScreenWindow;
struct Size;
class Typeface;
class Typefaces;

// How the forms reach the display. The defaults are the platform's and the desktop's own;
// tests choose.
struct ScreenOptions {
    // Device pixels per design pixel; 0: the desktop's factor, lowered until the windows fit.
    int scale = 0;
    bool compose = false;  // all forms on one surface, even where each could have a window
};

// The one application object: owns the video system, the forms created through it and
// the event loop. Construct it first and let it outlive every form.
class Application {
  public:
    // Opens the video system; throws StartupError when there is no display. A silent
    // fall-back to the invisible offscreen driver counts as no display; only an explicit
    // SDL_VIDEODRIVER=offscreen (or dummy), as tests set it, is accepted.
    explicit Application(ScreenOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs setup (create the forms) and the loop; on a StartupError prints one line
    // "<title>: <cause>" on stderr and returns 1, otherwise returns 0.
    static int main(std::string_view title, const std::function<void(Application&)>& setup);

    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }

    // Creates a form owned by the application and runs its onCreate. The first form
    // created this way is the main form.
    template <std::derived_from<Form> T, class... Args>
    T& createForm(Args&&... args) {
        auto owned = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& form = *owned;
        owned_.push_back(std::move(owned));
        if (!mainForm_) mainForm_ = &form;
        if (form.onCreate) form.onCreate();
        return form;
    }
    Form* mainForm() const { return mainForm_; }
    void setMainForm(Form& f) { mainForm_ = &f; }
    // The form that takes input now: the topmost modal form, else the last activated one.
    Form* activeForm() const { return active_; }

    // Shows the main form and dispatches events and timer ticks until the main form is
    // closed or terminate() is called.
    void run();
    void terminate() { terminated_ = true; }
    bool terminated() const { return terminated_; }

    // Dispatches every event already queued and every timer that is due, then pushes
    // all redraws; never waits. Tests push SDL events and call this.
    void processPendingEvents();
    // Waits for the next event or timer deadline (at most maxWaitMs; -1: no limit), then
    // handles everything pending as processPendingEvents does.
    void handleNextEvents(int maxWaitMs = -1);

    // Pushes every pending redraw to the screen, then blocks for ms milliseconds.
    void sleep(std::uint32_t ms);
    // Repaints and pushes every form's pending changes.
    void flush();
    // How many rectangles have been pushed to the screen so far.
    std::uint64_t pushedRects() const { return pushedRects_; }

    Cursor currentCursor() const { return cursor_; }
    // Device pixels per design pixel; settled when the first window opens.
    int scale() const;

    // Called when the player can no longer see or play the program: a browser's page hidden,
    // a game pad disconnected. A desktop's windows out of sight never call it.
    std::function<void()> onHidden;

    // --- for the forms layer itself ---
    void registerForm(Form& f);
    void unregisterForm(Form& f);
    void registerTimer(Timer& t);
    void unregisterTimer(Timer& t);
    void enterModal(Form& f);
    void leaveModal(Form& f);
    void setActive(Form* f) { active_ = f; }
    void setCursor(Cursor c);
    // The font renderer is started on the first call.
    const Typeface& font(const Font& f);
    Screen& screen() { return *screen_; }

  private:
    struct CursorDeleter {
        void operator()(SDL_Cursor* c) const;
    };
    // Watches the connection to the display from before SDL opens it until after SDL has
    // closed it: a lost display ends the program with one clear line.
    struct DisplayWatch {
        explicit DisplayWatch(const std::string& title);
        ~DisplayWatch();
        DisplayWatch(const DisplayWatch&) = delete;
        DisplayWatch& operator=(const DisplayWatch&) = delete;
    };
    void dispatch(const SDL_Event& e);
    void fireTimers();
    Form* inputTarget(Form* f) const;
    void raiseBlocking(const Form& clicked);
    // The form whose place on the screen window is; null for none.
    Form* formOf(const ScreenWindow* window) const;
    ScreenWindow* activeWindow() const { return active_ ? active_->openedWindow() : nullptr; }
    Size largestForm() const;
    int waitBudget(int maxWaitMs) const;
    bool innermostLoopDone() const;
    // A game pad's key, to the form that takes input.
    void gamepadKey(int virtualKey);

    std::string title_;
    DisplayWatch displayWatch_{title_};
    std::unique_ptr<Screen> screen_;
    std::vector<std::unique_ptr<Form>> owned_;
    std::vector<Form*> forms_;
    std::vector<Timer*> timers_;
    std::vector<Form*> modalStack_;
    std::vector<Form*> returnTo_;  // the active form before each modal showing
    Form* mainForm_ = nullptr;
    Form* active_ = nullptr;
    bool terminated_ = false;
    std::uint64_t pushedRects_ = 0;
    Cursor cursor_ = Cursor::arrow;
    // Null where the video driver has no system cursors (offscreen, dummy).
    std::unique_ptr<SDL_Cursor, CursorDeleter> arrowCursor_;
    std::unique_ptr<SDL_Cursor, CursorDeleter> handCursor_;
    std::unique_ptr<Typefaces> typefaces_;
    std::unique_ptr<Gamepads> gamepads_;
};

}  // namespace forms
