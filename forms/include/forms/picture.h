#pragma once

#include <memory>
#include <span>

#include "forms/canvas.h"
#include "forms/control.h"
#include "forms/pixels.h"
#include "forms/surfaceptr.h"

namespace forms {

// A bitmap picture control. A picture without a bitmap draws nothing.
class Picture : public Control {
  public:
    Picture(Form& form, Panel* parent, std::string name, Bounds bounds);
    ~Picture() override;

    // Takes a copy of the pixels as the bitmap; returns false (and keeps the old bitmap) if
    // they are not whole.
    bool load(const Pixels& pixels);
    // The same for pixels embedded in the program, which last as long as it: they are shown
    // without a copy, which is taken only when something draws into the picture.
    bool loadEmbedded(const Pixels& pixels);
    // Takes a copy of the other picture's bitmap (none if it has none).
    void assign(const Picture& other);
    void clear();

    bool hasBitmap() const { return bitmap_ != nullptr; }
    int pictureWidth() const;
    int pictureHeight() const;
    SDL_Surface* bitmap() const { return bitmap_.get(); }

    // The size follows the bitmap.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // The bitmap is scaled to the control; otherwise drawn unscaled from the top-left.
    bool stretch() const { return stretch_; }
    void setStretch(bool on);
    // Pixels of the bitmap's bottom-left colour are not drawn.
    bool transparent() const { return transparent_; }
    void setTransparent(bool on);

    // Drawing into a picture without a bitmap first gives it one of the control's size
    // (white), which keeps what is drawn.
    Canvas& canvas();
    // The bitmap to copy from (CopyRect), without making one or copying embedded pixels; a
    // picture without a bitmap copies nothing.
    const Canvas& bitmapCanvas() const { return canvas_; }

    void paint(Canvas& canvas) override;

  private:
    void setBitmap(SDL_Surface* s, bool embedded = false);

    SurfacePtr bitmap_;
    Canvas canvas_;
    // The bitmap shows embedded pixels it does not own: read-only until copied.
    bool embedded_ = false;
    bool autoSize_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
};

}  // namespace forms
