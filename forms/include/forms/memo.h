#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/color.h"
#include "forms/control.h"
#include "forms/font.h"

namespace forms {

// Read-only lines of text with an optional vertical scroll bar (wheel, arrows, thumb).
// It takes no keyboard focus, so its text cannot be edited.
class Memo : public Control {
  public:
    static constexpr int scrollBarWidth = 17;

    Memo(Form& form, Panel* parent, std::string name, Bounds bounds);

    const std::vector<std::string>& lines() const { return lines_; }
    void setLines(std::vector<std::string> lines);  // UTF-8
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    Color color() const;
    void setColor(Color c);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool verticalScrollBar() const { return scrollBar_; }
    void setVerticalScrollBar(bool on);

    // Lines as shown, after wrapping; the first visible one and how many fit.
    int displayLineCount() const;
    int topLine() const;
    void setTopLine(int line);
    int visibleLineCount() const;
    int lineHeight() const;

    void paint(Canvas& canvas) override;
    void mouseDown(int x, int y) override;
    void mouseUp(int x, int y, bool inside) override;
    void mouseMove(int x, int y) override;
    void mouseWheel(int steps) override;

  private:
    // Marks the lines for wrapping when next needed (wrapping measures text, which costs).
    void layout();
    void settleLayout() const;
    void wrapLines();
    int maxTopLine() const;
    int textWidth() const;
    Rect thumbRect() const;  // control coordinates
    int trackTop() const;
    int trackLength() const;

    std::vector<std::string> lines_;
    std::vector<std::string> display_;
    Font font_;
    std::optional<Color> color_;
    bool wordWrap_ = true;
    bool scrollBar_ = false;
    int topLine_ = 0;
    bool layoutStale_ = false;
    int wrapWidth_ = 0;              // the text's width when the lines last changed
    std::optional<int> dragOffset_;  // pointer's offset into the thumb while dragging
};

}  // namespace forms
