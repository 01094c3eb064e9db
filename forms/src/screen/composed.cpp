// Every form on one surface, as a desktop would place them: the surface is as large as the
// largest form, each form centred on it, the last shown on top. For a platform with a single
// window (a browser's canvas).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "forms/application.h"
#include "forms/form.h"
#include "present.h"
#include "screen.h"

namespace forms {

namespace {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// Where no form is.
constexpr Color background = black;

class ComposedScreen;

class Place : public ScreenWindow {
  public:
    Place(ComposedScreen& screen, Form& form) : screen_(screen), form_(form) {}
    ~Place() override;

    void show() override;
    void hide() override;
    void resize() override;
    // The page names the game; a form has no title bar of its own here.
    void setTitle(const std::string&) override {}
    void setIcon(SDL_Surface*) override {}
    // The form shown last is on top already.
    void setModalFor(ScreenWindow&) override {}
    void focus() override {}
    void present(std::span<const Rect> dirty) override;
    std::uint32_t devicePixel(int x, int y) const override;
    std::uint32_t id() const override;

    Form& form() const { return form_; }
    // The form's place in design pixels of the screen.
    Rect area() const {
        return Rect{0, 0, form_.clientWidth(), form_.clientHeight()}.moved(left_, top_);
    }
    void centreOn(int width, int height) {
        left_ = (width - form_.clientWidth()) / 2;
        top_ = (height - form_.clientHeight()) / 2;
    }

  private:
    ComposedScreen& screen_;
    Form& form_;
    int left_ = 0;
    int top_ = 0;
};

class ComposedScreen : public Screen {
  public:
    explicit ComposedScreen(int scale) : scale_(scale) {}

    std::unique_ptr<ScreenWindow> open(Form& form) override {
        auto place = std::make_unique<Place>(*this, form);
        places_.push_back(place.get());
        return place;
    }
    Form* formOf(std::uint32_t) const override { return nullptr; }
    // There is one window for all forms: keys go to the active one.
    Form* keyTarget(std::uint32_t, Form* active) const override { return active; }
    PointerTarget pointer(std::uint32_t, int x, int y) const override {
        const int dx = x / scale_;
        const int dy = y / scale_;
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            const Rect a = (*it)->area();
            if (a.contains(dx, dy)) return {&(*it)->form(), dx - a.left, dy - a.top};
        }
        return {};
    }
    void exposed(std::uint32_t) override { compose({0, 0, width_, height_}); }
    int scale() const override { return scale_; }

    void raise(Place& p) {
        std::erase(stack_, &p);
        stack_.push_back(&p);
        fit();
        p.centreOn(width_, height_);
        SDL_ShowWindow(window_.get());
    }
    void lower(Place& p) {
        std::erase(stack_, &p);
        compose(p.area());
    }
    void forget(Place& p) {
        std::erase(stack_, &p);
        std::erase(places_, &p);
    }
    // Draws the screen anew inside r (design pixels) from every form shown, bottom to top,
    // and pushes it.
    void compose(const Rect& r);
    // At device pixels of the screen.
    std::uint32_t devicePixel(int x, int y) const {
        return window_ ? surfacePixel(SDL_GetWindowSurface(window_.get()), x, y) : black;
    }
    std::uint32_t id() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }

  private:
    // The screen grows to the largest form made so far; every shown form is centred anew.
    void fit();

    int scale_;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::vector<Place*> places_;
    std::vector<Place*> stack_;  // shown forms, bottom to top
    std::vector<SDL_Rect> pushed_;
};

void ComposedScreen::fit() {
    int width = width_;
    int height = height_;
    for (const Place* p : places_) {
        width = std::max(width, p->form().clientWidth());
        height = std::max(height, p->form().clientHeight());
    }
    if (window_ && width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (!window_) {
        window_.reset(SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width_ * scale_, height_ * scale_,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS));
        if (!window_) throw StartupError(std::string("cannot create a window: ") + SDL_GetError());
    } else {
        SDL_SetWindowSize(window_.get(), width_ * scale_, height_ * scale_);
    }
    for (Place* p : stack_)
        p->centreOn(width_, height_);
    compose({0, 0, width_, height_});
}

void ComposedScreen::compose(const Rect& r) {
    const Rect area = r.intersected({0, 0, width_, height_});
    if (!window_ || area.empty()) return;
    SDL_Surface* surface = windowSurface(window_.get());
    const SDL_Rect device{area.left * scale_, area.top * scale_, area.width() * scale_,
                          area.height() * scale_};
    SDL_FillRect(
        surface, &device,
        SDL_MapRGB(surface->format, redOf(background), greenOf(background), blueOf(background)));
    for (const Place* p : stack_) {
        const Rect a = p->area();
        const Rect part = area.intersected(a);
        if (part.empty()) continue;
        putScaled(p->form().surface(), part.moved(-a.left, -a.top), surface, scale_,
                  part.left * scale_, part.top * scale_);
    }
    pushed_.assign(1, device);
    SDL_UpdateWindowSurfaceRects(window_.get(), pushed_.data(), 1);
}

Place::~Place() {
    screen_.forget(*this);
}

void Place::show() {
    screen_.raise(*this);
}

void Place::hide() {
    screen_.lower(*this);
}

void Place::resize() {
    screen_.lower(*this);
    screen_.raise(*this);
}

void Place::present(std::span<const Rect> dirty) {
    for (const Rect& r : dirty)
        screen_.compose(r.moved(left_, top_));
}

std::uint32_t Place::devicePixel(int x, int y) const {
    const int s = screen_.scale();
    if (x < 0 || y < 0 || x >= form_.clientWidth() * s || y >= form_.clientHeight() * s)
        return black;
    return screen_.devicePixel(left_ * s + x, top_ * s + y);
}

std::uint32_t Place::id() const {
    return screen_.id();
}

}  // namespace

std::unique_ptr<Screen> composedScreen(int scale) {
    return std::make_unique<ComposedScreen>(std::max(scale, 1));
}

}  // namespace forms
