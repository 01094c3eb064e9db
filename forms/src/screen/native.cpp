// One native window per form, made when the form is first shown: forms that are never shown
// cost no window, and the first window maps sooner.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/desktop.h"
#include "forms/application.h"
#include "forms/form.h"
#include "present.h"
#include "screen.h"

namespace forms {

namespace {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

class NativeScreen;

class NativeWindow : public ScreenWindow {
  public:
    NativeWindow(NativeScreen& screen, Form& form, int scale);
    ~NativeWindow() override;

    void show() override {
        centre();
        SDL_ShowWindow(window_.get());
        // Without a window manager nobody hands the new window the keyboard.
        desktop::focusWindow(window_.get());
    }
    void hide() override {
        desktop::releaseOwner(window_.get());
        SDL_HideWindow(window_.get());
    }
    void rescale(int scale) {
        scale_ = scale;
        resize();
    }
    void resize() override {
        SDL_SetWindowSize(window_.get(), form_.clientWidth() * scale_,
                          form_.clientHeight() * scale_);
        centre();
    }
    void setTitle(const std::string& title) override {
        SDL_SetWindowTitle(window_.get(), title.c_str());
    }
    // SDL keeps its own copy.
    void setIcon(SDL_Surface* icon) override { SDL_SetWindowIcon(window_.get(), icon); }
    void setModalFor(ScreenWindow& owner) override {
        auto& native = static_cast<NativeWindow&>(owner);
        desktop::setOwner(window_.get(), native.window_.get());
    }
    void focus() override { desktop::focusWindow(window_.get()); }
    void present(std::span<const Rect> dirty) override;
    std::uint32_t devicePixel(int x, int y) const override {
        return surfacePixel(windowSurface(window_.get()), x, y);
    }
    std::uint32_t id() const override { return SDL_GetWindowID(window_.get()); }
    Form& form() const { return form_; }
    SDL_Window* window() const { return window_.get(); }

  private:
    void centre() {
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }

    NativeScreen& screen_;
    Form& form_;
    int scale_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::vector<SDL_Rect> pushed_;
};

class NativeScreen : public Screen {
  public:
    explicit NativeScreen(int scale) : scale_(std::max(scale, 1)), asked_(scale > 0) {}

    std::unique_ptr<ScreenWindow> open(Form& form) override {
        auto window = std::make_unique<NativeWindow>(*this, form, scale_);
        if (!settled_) settleScale(*window, form.app().forms());
        return window;
    }
    Form* formOf(std::uint32_t windowId) const override {
        for (const NativeWindow* w : windows_) {
            if (w->id() == windowId) return &w->form();
        }
        return nullptr;
    }
    Form* keyTarget(std::uint32_t windowId, Form* active) const override {
        return windowId == 0 ? active : formOf(windowId);
    }
    PointerTarget pointer(std::uint32_t windowId, int x, int y) const override {
        return {formOf(windowId), x / scale_, y / scale_};
    }
    void exposed(std::uint32_t windowId) override {
        if (Form* f = formOf(windowId)) f->markDirty({0, 0, f->clientWidth(), f->clientHeight()});
    }
    int scale() const override { return scale_; }

    void add(NativeWindow& w) { windows_.push_back(&w); }
    void remove(NativeWindow& w) { std::erase(windows_, &w); }

  private:
    // Once, with the first window made but not yet shown: the desktop's factor, read where that
    // window is, is lowered until the largest form there is fits the display, and then holds for
    // every form, so all windows keep one size of pixel.
    void settleScale(NativeWindow& first, const std::vector<Form*>& forms) {
        settled_ = true;
        if (asked_) return;
        scale_ = fitted(std::max(desktop::scale(first.window()), 1), forms);
        if (scale_ != 1) first.rescale(scale_);
    }

    // The largest factor up to scale at which every form fits the display; scale itself when
    // the display's size is unknown.
    static int fitted(int scale, const std::vector<Form*>& forms) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 && SDL_GetDisplayBounds(0, &bounds) != 0)
            return scale;
        for (const Form* f : forms) {
            const int w = std::max(f->clientWidth(), 1);
            const int h = std::max(f->clientHeight(), 1);
            scale = std::max(1, std::min({scale, bounds.w / w, bounds.h / h}));
        }
        return scale;
    }

    int scale_;
    bool asked_;
    bool settled_ = false;
    std::vector<NativeWindow*> windows_;
};

NativeWindow::NativeWindow(NativeScreen& screen, Form& form, int scale)
    : screen_(screen), form_(form), scale_(scale) {
    window_.reset(
        SDL_CreateWindow(form.caption().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         form.clientWidth() * scale, form.clientHeight() * scale,
                         // Where the system scales windows itself (native Wayland),
                         // SDL then fills the output's pixels, nearest neighbour;
                         // elsewhere the flag changes nothing.
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw StartupError(std::string("cannot create a window: ") + SDL_GetError());
    screen_.add(*this);
}

NativeWindow::~NativeWindow() {
    desktop::releaseOwner(window_.get());
    screen_.remove(*this);
}

void NativeWindow::present(std::span<const Rect> dirty) {
    SDL_Surface* surface = windowSurface(window_.get());
    pushed_.clear();
    for (const Rect& r : dirty) {
        putScaled(form_.surface(), r, surface, scale_, r.left * scale_, r.top * scale_);
        pushed_.push_back(
            {r.left * scale_, r.top * scale_, r.width() * scale_, r.height() * scale_});
    }
    SDL_UpdateWindowSurfaceRects(window_.get(), pushed_.data(), static_cast<int>(pushed_.size()));
}

}  // namespace

std::unique_ptr<Screen> nativeScreen(int scale) {
    return std::make_unique<NativeScreen>(scale);
}

}  // namespace forms
