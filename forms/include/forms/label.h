#pragma once

#include <optional>
#include <string>

#include "forms/color.h"
#include "forms/control.h"
#include "forms/font.h"

namespace forms {

enum class Alignment { left, center };

// A line (or, word-wrapped, lines) of text on its own background colour.
class Label : public Control {
  public:
    Label(Form& form, Panel* parent, std::string name, Bounds bounds);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string text);  // UTF-8
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    // Background colour; until set, the colour of the panel or form beneath.
    Color color() const;
    void setColor(Color c);
    // Without word wrap the label takes the size of its text (an empty text measures as a
    // blank); with it, the width given at creation and the height of its wrapped lines.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);

    void paint(Canvas& canvas) override;

  protected:
    void settleSize() const override;

  private:
    // Marks the size for measuring when next needed (with auto size on).
    void adjustSize();
    void measure();

    std::string caption_;
    Font font_;
    std::optional<Color> color_;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    Alignment alignment_ = Alignment::left;
    int wrapWidth_;
    bool sizeStale_ = false;
};

}  // namespace forms
