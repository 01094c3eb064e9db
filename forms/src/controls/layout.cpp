/*
 * Turns a ControlSpec row into a live control: the parent panel is looked up by name, the row's
 * kind picks the class, and the form builds the control and owns it. The lookup sees just the
 * panels the form already has, so a panel's row has to come before the rows that name it.
 */
#include "forms/layout.h"

#include <stdexcept>
#include <string>

#include "forms/form.h"
#include "forms/label.h"
#include "forms/memo.h"
#include "forms/paintbox.h"
#include "forms/panel.h"
#include "forms/picture.h"

namespace forms {

namespace {

template <std::derived_from<Control> T>
Control& make(Form& form, const ControlSpec& row, Panel* parent) {
    return form.add<T>(std::string(row.name), row.bounds, parent);
}

Control& make(Form& form, const ControlSpec& row, Panel* parent) {
    switch (row.kind) {
        case ControlKind::picture:
            return make<Picture>(form, row, parent);
        case ControlKind::label:
            return make<Label>(form, row, parent);
        case ControlKind::memo:
            return make<Memo>(form, row, parent);
        case ControlKind::panel:
            return make<Panel>(form, row, parent);
        case ControlKind::paintBox:
            return make<PaintBox>(form, row, parent);
    }
    throw std::invalid_argument("no kind of control for " + std::string(row.name));
}

}  // namespace

Control& createControl(Form& form, const ControlSpec& row) {
    Panel* parent = nullptr;
    // A row without a parent name goes directly on the form; an unknown name throws before
    // anything is built.
    if (!row.parent.empty()) {
        parent = form.find<Panel>(row.parent);
        if (!parent) throw std::invalid_argument("no panel named " + std::string(row.parent));
    }
    Control& c = make(form, row, parent);
    c.setVisible(row.visible);
    c.setCursor(row.cursor);
    return c;
}

}  // namespace forms
