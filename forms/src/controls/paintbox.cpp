#include "forms/paintbox.h"

#include "forms/form.h"

namespace forms {

PaintBox::PaintBox(Form& form, Panel* parent, std::string name, Bounds bounds)
    : Control(form, parent, std::move(name), bounds) {
    canvas_.onDrawn([this](const Rect& r) { this->form().markDirty(r); });
}

Canvas& PaintBox::canvas() {
    // Rebound on every use: the box may have moved or been resized since.
    const Rect r = formRect();
    canvas_.bind(form().surface(), r.left, r.top, Rect{0, 0, width(), height()},
                 form().paintLimit());
    return canvas_;
}

}  // namespace forms
