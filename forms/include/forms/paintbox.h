#pragma once

#include "forms/canvas.h"
#include "forms/control.h"

namespace forms {

// A place on the form to draw on: its canvas writes straight onto the form's surface at
// the box's offset, clipped to the box, whether or not the box is visible. It paints
// nothing by itself; what was drawn stays until something paints over it.
class PaintBox : public Control {
  public:
    PaintBox(Form& form, Panel* parent, std::string name, Bounds bounds);

    Canvas& canvas();

    void paint(Canvas&) override {}

  private:
    Canvas canvas_;
};

}  // namespace forms
