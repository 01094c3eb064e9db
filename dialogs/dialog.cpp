/*
 * Turns a WindowStyle into form options, has the layout tables fill the window with controls, then
 * hooks painting and keys to the two Dialog methods. A derived constructor runs after this one, so
 * it can supply the OK action or replace onKeyDown.
 */
#include "dialogs/dialog.h"

#include <string>

#include "dialogs/windowframe.h"
#include "forms/keys.h"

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
    onKeyDown = [this](int key) { FormKeyDown(key); };
}

void Dialog::FormKeyDown(int key) {
    // B returns before the OK action is looked at. A and Start do nothing until setOk has run, as
    // calling an empty std::function would throw.
    if (key == forms::vk::gamepadB) return close();
    if ((key == forms::vk::gamepadA || key == forms::vk::gamepadMenu) && ok_) ok_();
}

void Dialog::FormPaint() {
    paintWindowFrame(canvas(), clientWidth(), clientHeight());
}

}  // namespace dialogs
