#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/color.h"
#include "forms/control.h"
#include "forms/form.h"

namespace forms {

// A flat coloured rectangle (no bevel) holding controls at panel coordinates.
class Panel : public Control {
  public:
    Panel(Form& form, Panel* parent, std::string name, Bounds bounds);

    Color color() const;
    void setColor(Color c);

    // Creates a control on this panel, owned by the form.
    template <std::derived_from<Control> T>
    T& add(std::string name, Bounds bounds) {
        return form().add<T>(std::move(name), bounds, this);
    }
    const std::vector<Control*>& children() const { return children_; }

    void paint(Canvas& canvas) override;

    // --- for the forms layer itself ---
    void adopt(Control& child) { children_.push_back(&child); }

  private:
    std::optional<Color> color_;
    std::vector<Control*> children_;
};

}  // namespace forms
