// The main window's controls, declared once, in the order the window creates them: a
// later control lies on top of an earlier one.
#pragma once

#include <span>
#include <string_view>

#include "forms/layout.h"

namespace unit1 {

struct ControlRow {
    forms::ControlSpec control;
    std::string_view picture = {};  // artwork shown from the start
    bool autoSize = false;          // the control takes the size of its picture
    bool stretch = false;           // the picture is scaled to the control
};

std::span<const ControlRow> layout();

}  // namespace unit1
