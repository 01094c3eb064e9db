#pragma once

#include <string_view>

#include "forms/control.h"
#include "forms/rect.h"

namespace forms {

class Form;

enum class ControlKind { picture, label, memo, panel, paintBox };

// One row of a window's layout table. parent names a panel created earlier.
struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    Bounds bounds;
    bool visible = true;
    Cursor cursor = Cursor::arrow;
    std::string_view parent = {};
};

// Creates the control of one layout table row on form; throws std::invalid_argument when the
// row names a parent panel the form does not have.
Control& createControl(Form& form, const ControlSpec& row);

}  // namespace forms
