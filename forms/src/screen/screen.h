#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "desktop/output.h"
#include "forms/rect.h"

struct SDL_Surface;
struct SDL_Window;

namespace forms {

// What a screen sees of a form: the pixels it draws at its design size, a way to have all of
// them pushed again, and where a touch screen's gestures are read on it.
class FormView {
  public:
    virtual ~FormView() = default;

    // Null before the form first shows.
    virtual SDL_Surface* pixels() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual const std::string& title() const = 0;
    // The screen lost what it showed of the form: all of it is to be pushed again.
    virtual void repaintAll() = 0;
    // Where gestures are read on the form, and how far a drag goes for one step, in form
    // pixels; an empty area: nowhere.
    virtual Rect gestureArea() const = 0;
    virtual int gestureStep() const = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

// The size of the largest form there is, asked whenever a screen needs it.
using LargestForm = std::function<Size()>;

// One form's place on the screen. The form draws at its design size into a surface of its
// own; the place shows that surface, scaled by the screen's integer factor.
class ScreenWindow {
  public:
    virtual ~ScreenWindow() = default;

    // Centred on the screen, above every other window.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void resize() = 0;  // after the form's size changed
    virtual void setTitle(const std::string& title) = 0;
    virtual void setIcon(SDL_Surface* icon) = 0;
    // The window stays above owner and the desktop treats it as owner's dialog.
    virtual void setModalFor(ScreenWindow& owner) = 0;
    // Sends the keyboard here, without activating the form again.
    virtual void focus() = 0;
    // Brings the window back above every other and hands it the keyboard, where the desktop
    // lets a program do that (a click on the window it blocks may have buried it).
    virtual void raise() = 0;
    // The form's gesture area or step changed.
    virtual void gesturesChanged() = 0;
    // Puts these rectangles of the form's pixels on the screen.
    virtual void present(std::span<const Rect> dirty) = 0;
    // What is on the screen now at a device pixel of the form's place (from its top-left), as
    // $00BBGGRR; black outside it.
    virtual std::uint32_t devicePixel(int x, int y) const = 0;
    // The SDL window that events for this form carry.
    virtual std::uint32_t id() const = 0;
};

// Where an input event belongs, in form pixels.
struct PointerTarget {
    ScreenWindow* window = nullptr;
    int x = 0;
    int y = 0;
};

// How forms reach the display: one native window per form, or all forms composed on the one
// surface a platform has (a browser's canvas).
class Screen {
  public:
    virtual ~Screen() = default;

    // The place of the form seen through view, which outlives it.
    virtual std::unique_ptr<ScreenWindow> open(FormView& view) = 0;
    // The place whose window an SDL window id names; null for a window that is no form's
    // alone (the composed screen's).
    virtual ScreenWindow* windowOf(std::uint32_t windowId) const = 0;
    // The place that keys sent to a window are for; active has the keyboard.
    virtual ScreenWindow* keyTarget(std::uint32_t windowId, ScreenWindow* active) const = 0;
    // The place under the pointer and the point in its form's pixels.
    virtual PointerTarget pointer(std::uint32_t windowId, int x, int y) const = 0;
    // The whole screen must be drawn again (the system lost what was shown).
    virtual void exposed(std::uint32_t windowId) = 0;
    // The window has another size now, whether asked for or imposed by the desktop (a tiling
    // compositor's tile): all of it is drawn again.
    virtual void resized(std::uint32_t windowId) = 0;
    // Device pixels per design pixel, in each direction.
    virtual int scale() const = 0;
};

// Where a composed screen in window puts its pixels: the platform's own output, or a test's.
using OutputFor = std::function<std::unique_ptr<ScreenOutput>(SDL_Window* window)>;

// The screens this layer has; the platform picks one in its desktop seam.
// A scale of 0 is the desktop's, read when the first window is made and lowered until the
// largest form fits the display.
std::unique_ptr<Screen> nativeScreen(int scale, LargestForm largest);
std::unique_ptr<Screen> composedScreen(int scale, LargestForm largest, OutputFor output);

}  // namespace forms
