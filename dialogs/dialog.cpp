#include "dialogs/dialog.h"

#include <string>

#include "dialogs/windowframe.h"

namespace dialogs {

namespace {

forms::FormOptions formOptions(const forms::Application& app, const WindowStyle& style) {
    return {.caption = style.caption.empty() ? app.title() : std::string(style.caption),
            .clientWidth = style.clientWidth,
            .clientHeight = style.clientHeight,
            .color = style.color};
}

}  // namespace

Dialog::Dialog(forms::Application& app, const WindowStyle& style,
               std::span<const forms::ControlSpec> layout, std::span<const LabelStyle> labels,
               std::span<const PictureStyle> pictures)
    : Form(app, formOptions(app, style)) {
    createControls(*this, layout, labels, pictures);
    onPaint = [this] { FormPaint(); };
}

void Dialog::FormPaint() {
    paintWindowFrame(canvas(), clientWidth(), clientHeight());
}

}  // namespace dialogs
