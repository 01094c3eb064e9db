// Every form on one surface, as a desktop would place them: the surface is as large as the
// largest form, each form centred on it, the last shown on top. For a platform with a single
// window (a browser's canvas).
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/output.h"
#include "forms/startuperror.h"
#include "screen/scaling.h"
#include "screen/screen.h"
#include "surfaces/surfaces.h"

namespace forms {

namespace {

// Where no form is.
constexpr Color background = black;

class ComposedScreen;

class Place : public ScreenWindow {
  public:
    Place(ComposedScreen& screen, FormView& view) : screen_(screen), view_(view) {}
    ~Place() override;

    void show() override;
    void hide() override;
    void resize() override;
    // The page names the program; a form has no title bar of its own here.
    void setTitle(const std::string&) override {}
    void setIcon(SDL_Surface*) override {}
    // The form shown last is on top already.
    void setModalFor(ScreenWindow&) override {}
    void focus() override {}
    // Only the topmost form takes input: the form blocked cannot have come above it.
    void raise() override {}
    void gesturesChanged() override;
    void present(std::span<const Rect> dirty) override;
    std::uint32_t devicePixel(int x, int y) const override;
    std::uint32_t id() const override;

    FormView& view() const { return view_; }
    // The form's place in design pixels of the screen, as it was last centred: a form that
    // has just changed its size still names the place it had.
    const Rect& area() const { return area_; }
    void centreOn(int width, int height) {
        const int w = view_.width();
        const int h = view_.height();
        area_ = Rect{0, 0, w, h}.moved((width - w) / 2, (height - h) / 2);
    }

  private:
    ComposedScreen& screen_;
    FormView& view_;
    Rect area_;
};

class ComposedScreen : public Screen {
  public:
    ComposedScreen(int scale, LargestForm largest, OutputFor output)
        : scale_(scale), largest_(std::move(largest)), outputFor_(std::move(output)) {}

    std::unique_ptr<ScreenWindow> open(FormView& view) override {
        return std::make_unique<Place>(*this, view);
    }
    ScreenWindow* windowOf(std::uint32_t) const override { return nullptr; }
    // There is one window for all forms: keys go to the active one.
    ScreenWindow* keyTarget(std::uint32_t, ScreenWindow* active) const override { return active; }
    PointerTarget pointer(std::uint32_t, int x, int y) const override {
        const int dx = x / scale_;
        const int dy = y / scale_;
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            const Rect a = (*it)->area();
            if (a.contains(dx, dy)) return {*it, dx - a.left, dy - a.top};
        }
        return {};
    }
    void exposed(std::uint32_t) override { compose({0, 0, width_, height_}); }
    void resized(std::uint32_t) override { compose({0, 0, width_, height_}); }
    int scale() const override { return scale_; }

    void raise(Place& p) {
        std::erase(stack_, &p);
        stack_.push_back(&p);
        fit();
        p.centreOn(width_, height_);
        tellShownArea();
        tellGestures();
        SDL_ShowWindow(window_.get());
    }
    void lower(Place& p) {
        if (std::erase(stack_, &p) == 0) return;
        tellShownArea();
        tellGestures();
        compose(p.area());
    }
    // Keeps the form's place in the stack; what it covered before shows again.
    void resize(Place& p) {
        const Rect before = p.area();
        fit();
        p.centreOn(width_, height_);
        // The screen may have grown, and the forms shown stand elsewhere now.
        tellShownArea();
        tellGestures();
        if (std::find(stack_.begin(), stack_.end(), &p) == stack_.end()) return;
        const Rect after = p.area();
        compose({std::min(before.left, after.left), std::min(before.top, after.top),
                 std::max(before.right, after.right), std::max(before.bottom, after.bottom)});
    }
    // Tells the output where gestures are read, when that changed: on the topmost form alone,
    // which takes the input.
    void tellGestures();
    // From a destructor: a screen that can no longer be drawn on is left as it is.
    void forget(Place& p) noexcept {
        try {
            lower(p);
        } catch (const StartupError&) {
            std::erase(stack_, &p);
        }
    }
    // Draws the screen anew inside r (design pixels) from every form shown, bottom to top,
    // and pushes it.
    void compose(const Rect& r) { compose(std::span(&r, 1)); }
    // As above for several regions, pushed together.
    void compose(std::span<const Rect> regions, int dx = 0, int dy = 0);
    // At device pixels of the screen.
    std::uint32_t devicePixel(int x, int y) const {
        return output_ ? surfacePixel(output_->surface(), x, y) : black;
    }
    std::uint32_t id() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }

  private:
    // The screen is as large as the largest form there is (all exist before the first shows,
    // so it has its final size from the start); every shown form is centred anew.
    void fit();
    // Tells the output which part of the screen the shown forms cover, when that changed.
    void tellShownArea();

    int scale_;
    LargestForm largest_;
    OutputFor outputFor_;
    int width_ = 0;
    int height_ = 0;
    WindowPtr window_;
    std::unique_ptr<ScreenOutput> output_;
    std::vector<Place*> stack_;  // shown forms, bottom to top
    std::vector<SDL_Rect> pushed_;
    Rect shown_;
    SDL_Rect gestures_{};  // as last told, in device pixels; none before the first
    int step_ = 0;
};

void ComposedScreen::tellShownArea() {
    if (!output_ || stack_.empty()) return;
    Rect covered = stack_.front()->area();
    for (const Place* p : stack_)
        covered = covered.united(p->area());
    if (covered == shown_) return;
    shown_ = covered;
    output_->showArea(SDL_Rect{covered.left * scale_, covered.top * scale_,
                               covered.width() * scale_, covered.height() * scale_});
}

void ComposedScreen::tellGestures() {
    if (!output_) return;
    SDL_Rect area{};
    int step = 0;
    if (!stack_.empty()) {
        const Place& top = *stack_.back();
        const FormView& v = top.view();
        const Rect r = v.gestureArea().intersected({0, 0, v.width(), v.height()});
        if (!r.empty() && v.gestureStep() > 0) {
            const Rect on = r.moved(top.area().left, top.area().top);
            area = {on.left * scale_, on.top * scale_, on.width() * scale_, on.height() * scale_};
            step = v.gestureStep() * scale_;
        }
    }
    if (step == step_ && SDL_RectEquals(&area, &gestures_)) return;
    gestures_ = area;
    step_ = step;
    output_->gestureArea(area, step);
}

void ComposedScreen::fit() {
    const Size largest = largest_();
    const int width = std::max(width_, largest.width);
    const int height = std::max(height_, largest.height);
    if (window_ && width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (!window_) {
        // No title: in a browser it would replace the page's.
        window_.reset(SDL_CreateWindow(nullptr, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width_ * scale_, height_ * scale_,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS));
        if (!window_) throw StartupError(std::string("cannot create a window: ") + SDL_GetError());
        output_ = outputFor_(window_.get());
    } else {
        SDL_SetWindowSize(window_.get(), width_ * scale_, height_ * scale_);
    }
    for (Place* p : stack_)
        p->centreOn(width_, height_);
    compose({0, 0, width_, height_});
}

void ComposedScreen::compose(std::span<const Rect> regions, int dx, int dy) {
    if (!output_) return;
    SDL_Surface* surface = output_->surface();
    const Uint32 fill =
        SDL_MapRGB(surface->format, redOf(background), greenOf(background), blueOf(background));
    pushed_.clear();
    for (const Rect& r : regions) {
        const Rect area = r.moved(dx, dy).intersected({0, 0, width_, height_});
        if (area.empty()) continue;
        const SDL_Rect device{area.left * scale_, area.top * scale_, area.width() * scale_,
                              area.height() * scale_};
        SDL_FillRect(surface, &device, fill);
        for (const Place* p : stack_) {
            const Rect& a = p->area();
            const Rect part = area.intersected(a);
            if (part.empty()) continue;
            putScaled(p->view().pixels(), part.moved(-a.left, -a.top), surface, scale_,
                      part.left * scale_, part.top * scale_);
        }
        pushed_.push_back(device);
    }
    if (pushed_.empty()) return;
    output_->push(pushed_);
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
    screen_.resize(*this);
}

void Place::present(std::span<const Rect> dirty) {
    screen_.compose(dirty, area_.left, area_.top);
}

void Place::gesturesChanged() {
    screen_.tellGestures();
}

std::uint32_t Place::devicePixel(int x, int y) const {
    const int s = screen_.scale();
    if (x < 0 || y < 0 || x >= view_.width() * s || y >= view_.height() * s) return black;
    return screen_.devicePixel(area_.left * s + x, area_.top * s + y);
}

std::uint32_t Place::id() const {
    return screen_.id();
}

}  // namespace

std::unique_ptr<Screen> composedScreen(int scale, LargestForm largest, OutputFor output) {
    return std::make_unique<ComposedScreen>(std::max(scale, 1), std::move(largest),
                                            std::move(output));
}

}  // namespace forms
