/*
 * Fills a control's area with its own colour or, until setColor gives one, with the colour
 * beneath, asked for at each paint.
 */
#include "forms/panel.h"

namespace forms {

Panel::Panel(Form& form, Panel* parent, std::string name, Bounds bounds)
    : Control(form, parent, std::move(name), bounds) {}

Color Panel::color() const {
    return color_ ? *color_ : colorBeneath();
}

void Panel::setColor(Color c) {
    color_ = c;
    invalidate();
}

void Panel::paint(Canvas& canvas) {
    canvas.brush.color = color();
    canvas.fillRect({0, 0, width(), height()});
}

}  // namespace forms
