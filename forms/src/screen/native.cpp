// One native window per form, made when the form is first shown: forms that are never shown
// cost no window, and the first window maps sooner.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/desktop.h"
#include "forms/startuperror.h"
#include "screen/scaling.h"
#include "screen/screen.h"
#include "surfaces/surfaces.h"

namespace forms {

namespace {

class NativeScreen;

class NativeWindow : public ScreenWindow {
  public:
    NativeWindow(NativeScreen& screen, FormView& view, int scale);
    ~NativeWindow() override;

    void show() override {
        centre();
        SDL_ShowWindow(window_.get());
        // All of this before the first frame, which the next flush brings: a compositor decides
        // how to place a window (tiled or floating, above which) when it first maps it.
        fixSize();
        if (owner_ && !ownerTaken_)
            ownerTaken_ = desktop::setOwner(window_.get(), owner_->window());
        if (owner_ && !ownerTaken_) refusedOwner();
        // Without a window manager nobody hands the new window the keyboard.
        desktop::focusWindow(window_.get());
    }
    void hide() override {
        desktop::releaseOwner(window_.get());
        SDL_HideWindow(window_.get());
        owner_ = nullptr;
    }
    void rescale(int scale) {
        scale_ = scale;
        resize();
    }
    void resize() override {
        // Limits left from the old size would refuse the new one.
        SDL_SetWindowMinimumSize(window_.get(), 1, 1);
        SDL_SetWindowMaximumSize(window_.get(), INT_MAX / 2, INT_MAX / 2);
        SDL_SetWindowSize(window_.get(), width(), height());
        fixSize();
        centre();
    }
    void setTitle(const std::string& title) override {
        SDL_SetWindowTitle(window_.get(), title.c_str());
    }
    // SDL keeps its own copy.
    void setIcon(SDL_Surface* icon) override { SDL_SetWindowIcon(window_.get(), icon); }
    // Asked now and, where the desktop takes it only from a shown window, again once shown.
    void setModalFor(ScreenWindow& owner) override {
        owner_ = &static_cast<NativeWindow&>(owner);
        ownerTaken_ = desktop::setOwner(window_.get(), owner_->window());
    }
    void focus() override { desktop::focusWindow(window_.get()); }
    // Shown anew rather than raised: SDL's raise (on Wayland a request for activation) leaves
    // the window beneath where a desktop only hands it the keyboard (sway, natively and through
    // Xwayland), while a window mapped anew comes on top on every desktop. The blink points the
    // player at the dialog the click must wait for; where the desktop keeps the dialog on top
    // by itself (GNOME, KDE Plasma) it would only make it flicker.
    void raise() override {
        if (desktop::keepsDialogsAbove()) return;
        NativeWindow* owner = owner_;
        hide();
        if (owner) setModalFor(*owner);
        show();
        repaintWhole();
    }
    // After a size the desktop imposed, or one asked for, or a new showing: the surface SDL
    // hands out may be new and hold nothing yet.
    void repaintWhole() {
        cleared_ = false;
        view_.repaintAll();
    }
    // A desktop's touches reach a form as clicks; it reads no gestures.
    void gesturesChanged() override {}
    void present(std::span<const Rect> dirty) override;
    std::uint32_t devicePixel(int x, int y) const override {
        return surfacePixel(windowSurface(window_.get()), x, y);
    }
    std::uint32_t id() const override { return SDL_GetWindowID(window_.get()); }
    FormView& view() const { return view_; }
    SDL_Window* window() const { return window_.get(); }

  private:
    int width() const { return view_.width() * scale_; }
    int height() const { return view_.height() * scale_; }
    void centre() {
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // Minimum and maximum at the window's size: tiling compositors float such a window, and no
    // desktop offers to resize it.
    void fixSize() {
        SDL_SetWindowMaximumSize(window_.get(), width(), height());
        SDL_SetWindowMinimumSize(window_.get(), width(), height());
    }
    // The dialog still works, but the desktop may show it anywhere and let its owner cover it.
    void refusedOwner() const {
        std::fprintf(stderr, "the desktop does not keep the window \"%s\" above its owner: %s\n",
                     view_.title().c_str(), SDL_GetError());
    }

    NativeScreen& screen_;
    FormView& view_;
    int scale_;
    WindowPtr window_;
    NativeWindow* owner_ = nullptr;
    bool ownerTaken_ = false;
    // Whether the window's surface beyond the design picture is black already.
    bool cleared_ = true;
    std::vector<SDL_Rect> pushed_;
};

class NativeScreen : public Screen {
  public:
    NativeScreen(int scale, LargestForm largest)
        : scale_(std::max(scale, 1)), asked_(scale > 0), largest_(std::move(largest)) {}

    std::unique_ptr<ScreenWindow> open(FormView& view) override {
        auto window = std::make_unique<NativeWindow>(*this, view, scale_);
        if (!settled_) settleScale(*window);
        return window;
    }
    ScreenWindow* windowOf(std::uint32_t windowId) const override {
        for (NativeWindow* w : windows_) {
            if (w->id() == windowId) return w;
        }
        return nullptr;
    }
    ScreenWindow* keyTarget(std::uint32_t windowId, ScreenWindow* active) const override {
        return windowId == 0 ? active : windowOf(windowId);
    }
    PointerTarget pointer(std::uint32_t windowId, int x, int y) const override {
        return {windowOf(windowId), x / scale_, y / scale_};
    }
    void exposed(std::uint32_t windowId) override {
        for (NativeWindow* w : windows_) {
            if (w->id() == windowId) w->view().repaintAll();
        }
    }
    void resized(std::uint32_t windowId) override {
        for (NativeWindow* w : windows_) {
            if (w->id() == windowId) w->repaintWhole();
        }
    }
    int scale() const override { return scale_; }

    void add(NativeWindow& w) { windows_.push_back(&w); }
    void remove(NativeWindow& w) { std::erase(windows_, &w); }

  private:
    // Once, with the first window made but not yet shown: the desktop's factor, read where that
    // window is, is lowered until the largest form there is fits the display, and then holds for
    // every form, so all windows keep one size of pixel.
    void settleScale(NativeWindow& first) {
        settled_ = true;
        if (asked_) return;
        scale_ = fitted(std::max(desktop::scale(first.window()), 1), largest_());
        if (scale_ != 1) first.rescale(scale_);
    }

    // The largest factor up to scale at which every form fits the display; scale itself when
    // the display's size is unknown.
    static int fitted(int scale, Size largest) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 && SDL_GetDisplayBounds(0, &bounds) != 0)
            return scale;
        const int w = std::max(largest.width, 1);
        const int h = std::max(largest.height, 1);
        return std::max(1, std::min({scale, bounds.w / w, bounds.h / h}));
    }

    int scale_;
    bool asked_;
    bool settled_ = false;
    LargestForm largest_;
    std::vector<NativeWindow*> windows_;
};

NativeWindow::NativeWindow(NativeScreen& screen, FormView& view, int scale)
    : screen_(screen), view_(view), scale_(scale) {
    window_.reset(
        SDL_CreateWindow(view.title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         view.width() * scale, view.height() * scale,
                         // Where the system scales windows itself (native Wayland),
                         // SDL then fills the output's pixels, nearest neighbour;
                         // elsewhere the flag changes nothing.
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw StartupError(std::string("cannot create a window: ") + SDL_GetError());
    desktop::windowMade(window_.get());
    screen_.add(*this);
}

NativeWindow::~NativeWindow() {
    desktop::releaseOwner(window_.get());
    screen_.remove(*this);
}

void NativeWindow::present(std::span<const Rect> dirty) {
    SDL_Surface* surface = windowSurface(window_.get());
    pushed_.clear();
    // The design picture stays at the top-left, so clicks keep their place; the rest is black.
    if (!cleared_) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        pushed_.push_back({0, 0, surface->w, surface->h});
        cleared_ = true;
    }
    for (const Rect& r : dirty) {
        putScaled(view_.pixels(), r, surface, scale_, r.left * scale_, r.top * scale_);
        pushed_.push_back(
            {r.left * scale_, r.top * scale_, r.width() * scale_, r.height() * scale_});
    }
    SDL_UpdateWindowSurfaceRects(window_.get(), pushed_.data(), static_cast<int>(pushed_.size()));
}

}  // namespace

std::unique_ptr<Screen> nativeScreen(int scale, LargestForm largest) {
    return std::make_unique<NativeScreen>(scale, std::move(largest));
}

}  // namespace forms
