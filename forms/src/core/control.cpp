/*
 * What controls have in common: bounds relative to the parent panel or form, visibility that
 * depends on the panels above, and repaint requests handed to the form in form coordinates.
 */
#include "forms/control.h"

#include "forms/form.h"
#include "forms/panel.h"

namespace forms {

Control::Control(Form& form, Panel* parent, std::string name, Bounds bounds)
    : Component(std::move(name)), form_(form), parent_(parent), bounds_(bounds) {}

void Control::setBounds(Bounds b) {
    // A measurement still put off would later overwrite the bounds set here.
    settleSize();
    if (b == bounds_) return;
    invalidate();
    bounds_ = b;
    invalidate();
}

void Control::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // Goes to the form directly, because invalidate() ignores a control that was just hidden, and
    // its place must be repainted.
    if (form_.visible()) form_.invalidate(formRect());
}

bool Control::showing() const {
    return visible_ && (!parent_ || parent_->showing());
}

// A control at (5, 5) in a panel at (10, 20) of the form lies at (15, 25).
Rect Control::formRect() const {
    const Rect r = bounds().rect();
    if (!parent_) return r;
    const Rect p = parent_->formRect();
    return r.moved(p.left, p.top);
}

void Control::invalidate() {
    // A hidden form repaints whole when shown; asking for the rectangle would measure.
    if (showing() && form_.visible()) form_.invalidate(formRect());
}

void Control::mouseDown(int, int) {}

void Control::mouseUp(int, int, bool inside) {
    if (inside && enabled_ && onClick) onClick();
}

void Control::mouseMove(int, int) {}

void Control::mouseWheel(int) {}

Color Control::colorBeneath() const {
    return parent_ ? parent_->color() : form_.color();
}

}  // namespace forms
