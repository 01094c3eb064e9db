// The look all four dialogs share: a borderless window of fixed size, its controls built
// from layout tables, that paints the raised window frame and nothing else.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "dialogs/dialoglayout.h"
#include "forms/application.h"
#include "forms/color.h"
#include "forms/form.h"

namespace dialogs {

// A dialog's window: its client size, background and caption.
struct WindowStyle {
    int clientWidth;
    int clientHeight;
    forms::Color color;
    std::string_view caption = {};  // empty: the application's title
};

class Dialog : public forms::Form {
  public:
    // Only the window frame; the controls paint themselves.
    void FormPaint();
    // A game pad's A and Start take the dialog's OK; its B closes the dialog as a window
    // manager's close does.
    void FormKeyDown(int key);

  protected:
    // Creates the controls in table order, so later ones lie on top.
    Dialog(forms::Application& app, const WindowStyle& style,
           std::span<const forms::ControlSpec> layout, std::span<const LabelStyle> labels,
           std::span<const PictureStyle> pictures = {});
    // What the dialog's OK does.
    void setOk(std::function<void()> ok) { ok_ = std::move(ok); }

  private:
    std::function<void()> ok_;
};

}  // namespace dialogs
