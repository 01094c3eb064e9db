#pragma once

#include <functional>
#include <string>

#include "forms/color.h"
#include "forms/rect.h"

namespace forms {

class Canvas;
class Form;
class Panel;

enum class Cursor { arrow, hand };

// Anything a form owns and finds by name.
class Component {
  public:
    explicit Component(std::string name) : name_(std::move(name)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

// A rectangle on a form (or on a panel of it) that paints itself and may take clicks.
// Controls are painted in creation order, so later ones lie on top.
class Control : public Component {
  public:
    Control(Form& form, Panel* parent, std::string name, Bounds bounds);

    std::function<void()> onClick;

    Form& form() const { return form_; }
    Panel* parent() const { return parent_; }

    const Bounds& bounds() const {
        settleSize();
        return bounds_;
    }
    int left() const { return bounds().left; }
    int top() const { return bounds().top; }
    int width() const { return bounds().width; }
    int height() const { return bounds().height; }
    void setBounds(Bounds b);
    // Each keeps the rest of the bounds as they are, measured if need be.
    void setLeft(int v) { setBounds({v, top(), width(), height()}); }
    void setTop(int v) { setBounds({left(), v, width(), height()}); }
    void setWidth(int v) { setBounds({left(), top(), v, height()}); }
    void setHeight(int v) { setBounds({left(), top(), width(), v}); }

    bool visible() const { return visible_; }
    void setVisible(bool v);
    // Shown on the form: this control and every panel it sits on are visible.
    bool showing() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor c) { cursor_ = c; }

    // The control's rectangle in form pixels.
    Rect formRect() const;
    // Marks the control's area for repainting.
    void invalidate();

    // --- for the forms layer itself ---
    // Paints the control; the canvas has its origin at the control's top-left corner.
    virtual void paint(Canvas& canvas) = 0;
    // Mouse input at control coordinates; the default turns a press and release on the
    // control into a click.
    virtual void mouseDown(int x, int y);
    virtual void mouseUp(int x, int y, bool inside);
    virtual void mouseMove(int x, int y);
    virtual void mouseWheel(int steps);

  protected:
    // The colour of the panel or form this control sits on.
    Color colorBeneath() const;
    // A control sized by its content may leave the measuring until its size is first needed
    // (it costs fonts and text shaping); this brings the size up to date.
    virtual void settleSize() const {}

  private:
    Form& form_;
    Panel* parent_;
    Bounds bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    Cursor cursor_ = Cursor::arrow;
};

}  // namespace forms
