/*
 * A window's content, drawn in two stages. Invalidated rectangles wait until flush repaints them
 * into the form's surface, and whatever was drawn there is marked dirty and then presented to the
 * screen window. Surface and window are made on demand, so a form that is never shown needs
 * neither. Mouse input goes to the topmost control at the point, while a pressed control keeps
 * receiving moves and the release. A modal form runs the application's event loop until it has a
 * result.
 */
#include "forms/form.h"

#include <SDL.h>

#include "forms/application.h"
#include "forms/panel.h"
#include "forms/timer.h"
#include "forms/trace.h"
#include "screen/screen.h"
#include "surfaces/surfaces.h"

namespace forms {

namespace {

// Beyond this many separate rectangles one covering rectangle is cheaper to push.
constexpr std::size_t maxRects = 64;

// Keeps the list short: a rectangle already covered is dropped, and those the new one covers are
// removed. The 65th rectangle replaces the whole list with one that covers them all, at the price
// of some pixels that did not change.
void addRect(std::vector<Rect>& rects, const Rect& r) {
    if (r.empty()) return;
    for (const auto& existing : rects) {
        if (existing.intersected(r) == r) return;
    }
    std::erase_if(rects, [&](const Rect& e) { return r.intersected(e) == e; });
    rects.push_back(r);
    if (rects.size() <= maxRects) return;
    Rect all;
    for (const auto& e : rects)
        all = all.united(e);
    rects.assign(1, all);
}

}  // namespace

// The form as its screen window sees it. Each call reads the form's present state, so a resize or
// a new surface needs no new view.
class Form::View final : public FormView {
  public:
    explicit View(Form& form) : form_(form) {}

    SDL_Surface* pixels() const override { return form_.surface(); }
    int width() const override { return form_.clientWidth(); }
    int height() const override { return form_.clientHeight(); }
    const std::string& title() const override { return form_.caption(); }
    // Marks the pixels dirty without invalidating: the surface is still right and only has to be
    // pushed again.
    void repaintAll() override { form_.markDirty({0, 0, width(), height()}); }
    Rect gestureArea() const override { return form_.gestureArea(); }
    int gestureStep() const override { return form_.gestureStep(); }

  private:
    Form& form_;
};

Form::Form(Application& app, const FormOptions& options)
    : app_(app),
      caption_(options.caption),
      width_(options.clientWidth),
      height_(options.clientHeight),
      color_(options.color),
      view_(std::make_unique<View>(*this)),
      paintLimit_{0, 0, width_, height_} {
    // The surface is made when the form first shows: most dialogs never do, and a browser
    // clears every block it hands out.
    canvas_.onDrawn([this](const Rect& r) { markDirty(r); });
    app_.registerForm(*this);
}

Form::~Form() {
    app_.unregisterForm(*this);
}

void Form::bindSurface() {
    surface_.reset(newFormSurface(width_, height_));
    paintLimit_ = {0, 0, width_, height_};
    // The canvas gets the address of paintLimit_, so repaint can narrow the drawing by changing
    // that member, without binding again.
    canvas_.bind(surface_.get(), 0, 0, paintLimit_, &paintLimit_);
}

std::uint32_t Form::windowId() const {
    return screenWindow_ ? screenWindow_->id() : 0;
}

ScreenWindow& Form::screenWindow() {
    if (screenWindow_) return *screenWindow_;
    screenWindow_ = app_.screen().open(*view_);
    if (icon_) screenWindow_->setIcon(icon_.get());
    return *screenWindow_;
}

// components_ owns the control; the panel or topLevel_ only refers to it. The order of adoption is
// the paint order, so later controls lie on top.
void Form::adopt(std::unique_ptr<Control> control, Panel* parent) {
    Control& c = *control;
    if (parent) {
        parent->adopt(c);
    } else {
        topLevel_.push_back(&c);
    }
    components_.push_back(std::move(control));
    c.invalidate();
}

Timer& Form::addTimer(std::string name, int intervalMs) {
    auto owned = std::make_unique<Timer>(app_, std::move(name), intervalMs);
    Timer& timer = *owned;
    components_.push_back(std::move(owned));
    return timer;
}

Control* Form::findComponent(std::string_view name) const {
    return find<Control>(name);
}

void Form::setCaption(std::string text) {
    caption_ = std::move(text);
    if (screenWindow_) screenWindow_->setTitle(caption_);
}

bool Form::setIcon(const Pixels& pixels) {
    if (!pixels.whole()) return false;
    // Kept until the window is made: a copy, since the pixels need not outlive the call.
    const SurfacePtr over(surfaceOver(pixels));
    SurfacePtr icon(over ? SDL_DuplicateSurface(over.get()) : nullptr);
    if (!icon) return false;
    icon_ = std::move(icon);
    if (screenWindow_) screenWindow_->setIcon(icon_.get());
    return true;
}

void Form::setClientSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (surface_) {
        bindSurface();
    } else {
        paintLimit_ = {0, 0, width_, height_};
    }
    if (screenWindow_) screenWindow_->resize();
    // Rectangles collected for the old size may reach outside the new one; the whole form is
    // repainted anyway.
    dirty_.clear();
    invalidate();
}

void Form::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    invalidate();
}

void Form::setGestureArea(const Rect& area, int step) {
    if (area == gestureArea_ && step == gestureStep_) return;
    gestureArea_ = area;
    gestureStep_ = step;
    if (screenWindow_) screenWindow_->gesturesChanged();
}

void Form::show() {
    if (visible_) return;
    if (!surface_) bindSurface();
    screenWindow().show();
    // Set before invalidate, which ignores a hidden form.
    visible_ = true;
    invalidate();
    activate();
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    screenWindow_->hide();
    invalid_.clear();
    dirty_.clear();
}

void Form::activate() {
    app_.setActive(this);
    if (onActivate) onActivate();
}

void Form::close() {
    if (onClose) onClose();
    // A modal form only records a result here, cancel unless onClose or an earlier step set one.
    // Otherwise closing the main form ends the program, and any other form is just hidden.
    if (modal_) {
        if (modalResult_ == ModalResult::none) modalResult_ = ModalResult::cancel;
        return;  // the modal loop hides the form
    }
    if (app_.mainForm() == this) app_.terminate();
    hide();
}

ModalResult Form::showModal() {
    // A form already running modally is not entered twice; the inner call returns none at once.
    if (modal_) return ModalResult::none;
    modalResult_ = ModalResult::none;
    modal_ = true;
    // Before show, which activates this form: enterModal has to note the form that was active
    // until now.
    app_.enterModal(*this);
    show();
    while (modalResult_ == ModalResult::none && !app_.terminated())
        app_.handleNextEvents();
    // The loop also ends when the application terminates; without a result that counts as cancel.
    const ModalResult result =
        modalResult_ == ModalResult::none ? ModalResult::cancel : modalResult_;
    hide();
    modal_ = false;
    app_.leaveModal(*this);
    return result;
}

Color Form::pixel(int x, int y) const {
    return surfacePixel(surface_.get(), x, y);
}

// Reads the top left device pixel of the enlarged one: at scale 2, (10, 5) is read at (20, 10).
Color Form::screenPixel(int x, int y) const {
    const int s = app_.scale();
    return devicePixel(x * s, y * s);
}

Color Form::devicePixel(int x, int y) const {
    return screenWindow_ ? screenWindow_->devicePixel(x, y) : black;
}

void Form::invalidate(const Rect& r) {
    if (!visible_) return;
    addRect(invalid_, r.intersected({0, 0, width_, height_}));
}

void Form::markDirty(const Rect& r) {
    if (!visible_) return;
    addRect(dirty_, r.intersected({0, 0, width_, height_}));
}

// Repaints what is invalid, then pushes what is dirty, and returns the number of rectangles
// pushed. Painting may invalidate again, so up to three passes run; what is left then waits for
// the next flush, and a handler that keeps invalidating cannot hold the loop here.
int Form::flush() {
    if (!visible_) return 0;
    // A paint handler that sleeps flushes from inside the repaint: then only push.
    for (int pass = 0; pass < 3 && !invalid_.empty() && !painting_; ++pass) {
        // Taken out of the member first, since repainting may add to invalid_ while this list is
        // being walked.
        const auto regions = std::move(invalid_);
        invalid_.clear();
        for (const auto& region : regions)
            repaint(region);
    }
    if (dirty_.empty()) return 0;
    const int pushed = static_cast<int>(dirty_.size());
    screenWindow_->present(dirty_);
    dirty_.clear();
    trace::note("push", pushed);
    return pushed;
}

void Form::repaint(const Rect& region) {
    painting_ = true;
    markDirty(region);
    // Confines the form's canvas to the region while the background and onPaint draw. The full
    // limit comes back at the end, for drawing outside a repaint.
    paintLimit_ = region;
    canvas_.brush.color = color_;
    canvas_.fillRect(region);
    if (onPaint) onPaint();
    for (Control* c : topLevel_)
        paintControl(*c, region, 0, 0);
    paintLimit_ = {0, 0, width_, height_};
    painting_ = false;
}

// dx and dy are the parent's origin on the form. Under a parent at (10, 20), a control at (5, 5)
// sized 30 by 10 covers (15, 25) to (45, 35); a region ending at (40, 30) clips it there. Children
// get the panel's clip as their region, so they cannot draw outside the panel, and they are
// painted after it to lie on top.
void Form::paintControl(Control& c, const Rect& region, int dx, int dy) {
    if (!c.visible()) return;
    const Rect r = c.bounds().rect().moved(dx, dy);
    const Rect clip = r.intersected(region);
    if (clip.empty()) return;
    Canvas canvas;
    canvas.bind(surface_.get(), r.left, r.top, Rect{0, 0, r.width(), r.height()}, &clip);
    c.paint(canvas);
    if (auto* panel = dynamic_cast<Panel*>(&c)) {
        for (Control* child : panel->children())
            paintControl(*child, clip, r.left, r.top);
    }
}

namespace {

// The topmost visible control among these (later ones lie on top) at a form point; a panel
// answers for its own area where none of its controls lies.
Control* topmostAt(const std::vector<Control*>& controls, int x, int y) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control* c = *it;
        if (!c->visible() || !c->formRect().contains(x, y)) continue;
        if (auto* panel = dynamic_cast<Panel*>(c)) {
            if (Control* inner = topmostAt(panel->children(), x, y)) return inner;
        }
        return c;
    }
    return nullptr;
}

}  // namespace

Control* Form::controlAt(int x, int y) const {
    return topmostAt(topLevel_, x, y);
}

// The press picks the control and the release goes to that same one, wherever the pointer is by
// then. It counts as inside only if the control is again the topmost at the point, so dragging off
// a control before letting go makes no click.
void Form::mouseButton(bool down, int x, int y) {
    if (down) {
        pressed_ = controlAt(x, y);
        if (!pressed_ || !pressed_->enabled()) return;
        const Rect r = pressed_->formRect();
        pressed_->mouseDown(x - r.left, y - r.top);
        return;
    }
    Control* c = pressed_;
    // Cleared before mouseUp, so a click handler that runs the event loop itself finds no press
    // left over.
    pressed_ = nullptr;
    if (!c || !c->enabled()) return;
    const Rect r = c->formRect();
    c->mouseUp(x - r.left, y - r.top, controlAt(x, y) == c);
}

void Form::mouseMotion(int x, int y) {
    Control* over = controlAt(x, y);
    const bool hand = over && over->enabled() && over->cursor() == Cursor::hand;
    app_.setCursor(hand ? Cursor::hand : Cursor::arrow);
    // The pressed control gets moves from outside its area too, so the coordinates may be negative
    // or beyond its size.
    if (pressed_ && pressed_->enabled()) {
        const Rect r = pressed_->formRect();
        pressed_->mouseMove(x - r.left, y - r.top);
    }
}

void Form::mouseWheel(int x, int y, int steps) {
    Control* over = controlAt(x, y);
    if (over && over->enabled()) over->mouseWheel(steps);
}

}  // namespace forms
