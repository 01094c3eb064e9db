/*
 * A scrollable text box that keeps the given lines apart from the display lines made by wrapping
 * them. Setters mark the layout stale, and the first reader that needs display lines has
 * settleLayout wrap them. Scrolling by arrow, track, thumb or wheel ends in setTopLine, which
 * keeps the top line in range and repaints only when it changes.
 */
#include "forms/memo.h"

#include <algorithm>

#include "drawing/text.h"
#include "forms/application.h"
#include "forms/canvas.h"
#include "forms/form.h"

namespace forms {

namespace {

constexpr int textMargin = 2;  // pixels left of the text, as an edit box leaves
constexpr int wheelLines = 3;  // lines per wheel notch
constexpr int minThumb = 8;
constexpr Color trackColor = rgb(240, 240, 240);
constexpr Color thumbColor = rgb(205, 205, 205);
constexpr Color arrowColor = rgb(96, 96, 96);

// A small solid triangle pointing up or down, centred in a square of the given side.
void arrow(Canvas& canvas, int top, int side, bool up) {
    canvas.pen.color = arrowColor;
    const int centre = side / 2;
    for (int i = 0; i < 4; ++i) {
        // Row i is 2i + 1 pixels wide. Pointing up, the rows run from 2 above the middle to 1
        // below it; pointing down, the same four rows are filled in reverse.
        const int y = top + side / 2 + (up ? i - 2 : 1 - i);
        canvas.moveTo(centre - i, y);
        canvas.lineTo(centre + i + 1, y);
    }
}

}  // namespace

Memo::Memo(Form& form, Panel* parent, std::string name, Bounds bounds)
    : Control(form, parent, std::move(name), bounds) {}

void Memo::setLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    layout();
}

void Memo::setFont(const Font& f) {
    font_ = f;
    layout();
}

Color Memo::color() const {
    return color_ ? *color_ : colorBeneath();
}

void Memo::setColor(Color c) {
    color_ = c;
    invalidate();
}

void Memo::setWordWrap(bool on) {
    wordWrap_ = on;
    layout();
}

void Memo::setVerticalScrollBar(bool on) {
    scrollBar_ = on;
    layout();
}

int Memo::lineHeight() const {
    return form().app().font(font_).lineHeight();
}

int Memo::displayLineCount() const {
    settleLayout();
    return static_cast<int>(display_.size());
}

int Memo::topLine() const {
    settleLayout();
    return topLine_;
}

int Memo::visibleLineCount() const {
    // Counts whole lines: a height of 100 with lines of 16 gives 6. At least one, so a memo lower
    // than a line still shows text and pages by a line.
    return std::max(1, height() / lineHeight());
}

int Memo::maxTopLine() const {
    return std::max(0, displayLineCount() - visibleLineCount());
}

int Memo::textWidth() const {
    return width() - textMargin - (scrollBar_ ? scrollBarWidth : 0);
}

void Memo::setTopLine(int line) {
    settleLayout();
    line = std::clamp(line, 0, maxTopLine());
    if (line == topLine_) return;
    topLine_ = line;
    invalidate();
}

void Memo::layout() {
    layoutStale_ = true;
    // The width is taken now although the wrapping waits, so the later wrapping uses the width of
    // this moment.
    wrapWidth_ = textWidth();
    invalidate();
}

void Memo::settleLayout() const {
    // The memo is no const object; only its wrapping was put off.
    if (layoutStale_) const_cast<Memo*>(this)->wrapLines();
}

void Memo::wrapLines() {
    // Cleared first, because maxTopLine below asks for the line count, which settles the layout
    // again and would recurse.
    layoutStale_ = false;
    display_.clear();
    const Typeface& f = form().app().font(font_);
    for (const auto& line : lines_) {
        if (!wordWrap_) {
            display_.push_back(line);
            continue;
        }
        const auto wrapped = f.wrap(line, wrapWidth_);
        display_.insert(display_.end(), wrapped.begin(), wrapped.end());
    }
    // The new text may have fewer lines than the old scroll position needs.
    topLine_ = std::clamp(topLine_, 0, maxTopLine());
}

int Memo::trackTop() const {
    return scrollBarWidth;
}

int Memo::trackLength() const {
    return std::max(0, height() - 2 * scrollBarWidth);
}

Rect Memo::thumbRect() const {
    const int total = displayLineCount();
    const int visible = visibleLineCount();
    if (total <= visible) return {};
    const int length = std::max(minThumb, trackLength() * visible / total);
    const int travel = trackLength() - length;
    const int top = trackTop() + travel * topLine_ / maxTopLine();
    return {width() - scrollBarWidth, top, width(), top + length};
}

void Memo::paint(Canvas& canvas) {
    settleLayout();
    canvas.brush.color = color();
    canvas.fillRect({0, 0, width(), height()});
    const Typeface& f = form().app().font(font_);
    const int lh = lineHeight();
    const int last = std::min(displayLineCount(), topLine_ + visibleLineCount());
    for (int i = topLine_; i < last; ++i) {
        const SurfacePtr text = f.render(display_[i], font_.color, font_.underline);
        if (text) canvas.blend(text.get(), textMargin, (i - topLine_) * lh);
    }
    if (!scrollBar_) return;
    const int x = width() - scrollBarWidth;
    canvas.brush.color = trackColor;
    canvas.fillRect({x, 0, width(), height()});
    const Rect thumb = thumbRect();
    canvas.brush.color = thumbColor;
    canvas.fillRect(thumb);
    Canvas bar;  // arrows drawn relative to the bar's left edge
    const Rect limit = canvas.surfaceClip();
    // Limited by the clip of the canvas being painted, so the arrows stay within the region under
    // repaint.
    bar.bind(canvas.surface(), canvas.originX() + x, canvas.originY(),
             Rect{0, 0, scrollBarWidth, height()}, &limit);
    arrow(bar, 0, scrollBarWidth, true);
    arrow(bar, height() - scrollBarWidth, scrollBarWidth, false);
}

// The arrows move by a line and the track beside the thumb by a page. The thumb itself moves
// nothing yet but starts a drag.
void Memo::mouseDown(int x, int y) {
    settleLayout();
    if (!scrollBar_ || x < width() - scrollBarWidth) return;
    if (y < trackTop()) return setTopLine(topLine_ - 1);
    if (y >= height() - scrollBarWidth) return setTopLine(topLine_ + 1);
    const Rect thumb = thumbRect();
    if (thumb.empty()) return;
    if (y < thumb.top) return setTopLine(topLine_ - visibleLineCount());
    if (y >= thumb.bottom) return setTopLine(topLine_ + visibleLineCount());
    // Remembers where the thumb was grabbed, so it does not jump under the pointer on the first
    // move.
    dragOffset_ = y - thumb.top;
}

void Memo::mouseMove(int, int y) {
    if (!dragOffset_) return;
    const Rect thumb = thumbRect();
    const int travel = trackLength() - thumb.height();
    if (travel <= 0) return;
    const int along = std::clamp(y - *dragOffset_ - trackTop(), 0, travel);
    // The inverse of thumbRect, rounded to the nearest line: 50 pixels along a travel of 120 with
    // 30 as the last top line gives (1500 + 60) / 120 = 13.
    setTopLine((along * maxTopLine() + travel / 2) / travel);
}

void Memo::mouseUp(int, int, bool) {
    dragOffset_.reset();
}

void Memo::mouseWheel(int steps) {
    settleLayout();
    setTopLine(topLine_ - steps * wheelLines);
}

}  // namespace forms
