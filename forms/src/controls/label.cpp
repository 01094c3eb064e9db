/*
 * A label that sizes itself to its caption while auto size is on. Changes to the text, font or
 * wrapping only mark the size stale, and settleSize measures when the size is needed, so several
 * changes in a row cost one measurement. The result goes through setBounds, and paint renders line
 * by line in the same font.
 */
#include "forms/label.h"

#include "drawing/text.h"
#include "forms/application.h"
#include "forms/canvas.h"
#include "forms/form.h"

namespace forms {

Label::Label(Form& form, Panel* parent, std::string name, Bounds bounds)
    : Control(form, parent, std::move(name), bounds), wrapWidth_(bounds.width) {
    adjustSize();
}

void Label::setCaption(std::string text) {
    if (text == caption_) return;
    caption_ = std::move(text);
    adjustSize();
    invalidate();
}

void Label::setFont(const Font& f) {
    font_ = f;
    adjustSize();
    invalidate();
}

Color Label::color() const {
    return color_ ? *color_ : colorBeneath();
}

void Label::setColor(Color c) {
    color_ = c;
    invalidate();
}

void Label::setAutoSize(bool on) {
    settleSize();  // a size measured so far stays when auto size goes off
    autoSize_ = on;
    adjustSize();
}

void Label::setWordWrap(bool on) {
    wordWrap_ = on;
    adjustSize();
    invalidate();
}

void Label::setAlignment(Alignment a) {
    alignment_ = a;
    invalidate();
}

void Label::adjustSize() {
    if (autoSize_) sizeStale_ = true;
}

void Label::settleSize() const {
    // The label is no const object; only its measuring was put off.
    if (sizeStale_) const_cast<Label*>(this)->measure();
}

void Label::measure() {
    // Cleared before setBounds below, which settles the size itself and would otherwise come back
    // here without end.
    sizeStale_ = false;
    if (!autoSize_) return;
    const Typeface& f = form().app().font(font_);
    const int lineHeight = f.lineHeight();
    if (wordWrap_) {
        // Wraps at the width given to the constructor, not the current one, which an unwrapped
        // caption may have changed.
        const auto lines = f.wrap(caption_, wrapWidth_);
        setBounds({left(), top(), wrapWidth_, lineHeight * static_cast<int>(lines.size())});
        return;
    }
    setBounds({left(), top(), f.textWidth(caption_.empty() ? " " : caption_), lineHeight});
}

void Label::paint(Canvas& canvas) {
    canvas.brush.color = color();
    canvas.fillRect({0, 0, width(), height()});
    const Typeface& f = form().app().font(font_);
    const int lineHeight = f.lineHeight();
    const auto lines = wordWrap_ ? f.wrap(caption_, width()) : std::vector{caption_};
    int y = 0;
    for (const auto& line : lines) {
        const SurfacePtr text = f.render(line, font_.color, font_.underline);
        if (text) {
            // A text 60 pixels wide in a label of 100 starts at 20.
            const int x = alignment_ == Alignment::center ? (width() - text->w) / 2 : 0;
            canvas.blend(text.get(), x, y);
        }
        y += lineHeight;
    }
}

}  // namespace forms
