#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/canvas.h"
#include "forms/color.h"
#include "forms/control.h"
#include "forms/keys.h"
#include "forms/pixels.h"
#include "forms/rect.h"
#include "forms/surfaceptr.h"

struct SDL_Surface;

namespace forms {

class Application;
class Panel;
class ScreenWindow;
class Timer;

enum class ModalResult { none = 0, ok = 1, cancel = 2 };

struct FormOptions {
    std::string caption;
    int clientWidth = 0;
    int clientHeight = 0;
    Color color = white;
};

// One borderless window of fixed client size, centred on the screen, hidden until shown.
// It owns its controls and timers.
class Form {
  public:
    Form(Application& app, const FormOptions& options);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    std::function<void()> onCreate;
    std::function<void()> onActivate;
    std::function<void()> onPaint;
    std::function<void(int virtualKey)> onKeyDown;
    std::function<void(char typed)> onKeyPress;
    std::function<void()> onClose;

    Application& app() const { return app_; }

    // Creates a control (on a panel when parent is given); later controls lie on top.
    template <std::derived_from<Control> T>
    T& add(std::string name, Bounds bounds, Panel* parent = nullptr) {
        auto owned = std::make_unique<T>(*this, parent, std::move(name), bounds);
        T& control = *owned;
        adopt(std::move(owned), parent);
        return control;
    }
    Timer& addTimer(std::string name, int intervalMs = 1000);

    Control* findComponent(std::string_view name) const;
    template <class T>
    T* find(std::string_view name) const {
        for (const auto& c : components_) {
            if (c->name() == name) return dynamic_cast<T*>(c.get());
        }
        return nullptr;
    }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string text);
    // Gives the window the picture the desktop shows for it (task bar, switcher); false when
    // the pixels are not whole, and the icon stays as it was.
    bool setIcon(const Pixels& icon);
    int clientWidth() const { return width_; }
    int clientHeight() const { return height_; }
    void setClientSize(int width, int height);
    Color color() const { return color_; }
    void setColor(Color c);
    // Where a touch screen's gestures (drags, taps) are read while the form is on top, and how
    // far a drag goes for one step, in form pixels; an empty area, as at first: nowhere. Only a
    // platform that reads gestures (a browser's page) uses it.
    void setGestureArea(const Rect& area, int step);
    const Rect& gestureArea() const { return gestureArea_; }
    int gestureStep() const { return gestureStep_; }

    // The form's own surface: draw here in onPaint. Before the form first shows there is
    // none, and drawing does nothing.
    Canvas& canvas() { return canvas_; }

    bool visible() const { return visible_; }
    void show();
    void hide();
    // Ends a modal showing with Cancel, hides the form; closing the main form ends the
    // application.
    void close();

    // Shows the form and runs a nested loop (timers keep firing, every form keeps
    // painting, only this form gets input) until the modal result is set or the form is
    // closed.
    ModalResult showModal();
    ModalResult modalResult() const { return modalResult_; }
    void setModalResult(ModalResult r) { modalResult_ = r; }
    bool modal() const { return modal_; }

    // What the form has drawn at a pixel, as $00BBGGRR; black while the form was never shown.
    Color pixel(int x, int y) const;
    // What the screen shows at a form pixel (its top-left device pixel when scaled); black
    // while the form was never shown.
    Color screenPixel(int x, int y) const;
    // What the screen shows at a device pixel of the form's window (scale() of them per form
    // pixel, from its top-left); black outside it and while the form was never shown.
    Color devicePixel(int x, int y) const;

    // Repaints a region (form pixels) on the next flush.
    void invalidate(const Rect& r);
    void invalidate() { invalidate(Rect{0, 0, width_, height_}); }

    // --- for the forms layer itself ---
    SDL_Surface* surface() const { return surface_.get(); }  // null before the first show
    // The SDL window that events for this form carry; 0 before its first showing.
    std::uint32_t windowId() const;
    // The form's place on the screen, made on first use.
    ScreenWindow& screenWindow();
    // The same, null before it is made.
    ScreenWindow* openedWindow() const { return screenWindow_.get(); }
    // Marks pixels already drawn on the surface for pushing to the screen.
    void markDirty(const Rect& r);
    // Repaints what was invalidated and pushes dirty rectangles; returns how many.
    int flush();
    const std::vector<Control*>& topLevel() const { return topLevel_; }
    // Topmost visible control at a form point, through every panel it lies on.
    Control* controlAt(int x, int y) const;
    const Rect* paintLimit() const { return &paintLimit_; }
    void activate();
    void mouseButton(bool down, int x, int y);
    void mouseMotion(int x, int y);
    void mouseWheel(int x, int y, int steps);

  private:
    // What the screen sees of the form.
    class View;
    void adopt(std::unique_ptr<Control> control, Panel* parent);
    void bindSurface();
    void repaint(const Rect& region);
    void paintControl(Control& c, const Rect& region, int dx, int dy);

    Application& app_;
    std::string caption_;
    int width_;
    int height_;
    Color color_;
    Rect gestureArea_;
    int gestureStep_ = 0;
    SurfacePtr surface_;  // what the form draws, design size
    SurfacePtr icon_;
    std::unique_ptr<View> view_;  // outlives the place on the screen, which sees through it
    std::unique_ptr<ScreenWindow> screenWindow_;
    Canvas canvas_;
    bool painting_ = false;
    bool visible_ = false;
    bool modal_ = false;
    ModalResult modalResult_ = ModalResult::none;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Control*> topLevel_;
    std::vector<Rect> invalid_;
    std::vector<Rect> dirty_;
    Rect paintLimit_;
    Control* pressed_ = nullptr;
};

}  // namespace forms
