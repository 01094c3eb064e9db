/*
 * Shows a bitmap that is either the picture's own copy or a surface laid straight over embedded
 * pixels. Loading, assigning and clearing go through setBitmap, which swaps the surface and
 * rebinds the drawing canvas. Embedded pixels stay shared until canvas() is asked for; it then
 * swaps in a private copy to draw on.
 */
#include "forms/picture.h"

#include <SDL.h>

#include <new>

#include "forms/form.h"
#include "surfaces/surfaces.h"

namespace forms {

Picture::Picture(Form& form, Panel* parent, std::string name, Bounds bounds)
    : Control(form, parent, std::move(name), bounds) {
    canvas_.onDrawn([this](const Rect&) { invalidate(); });
}

Picture::~Picture() = default;

bool Picture::load(const Pixels& pixels) {
    if (!pixels.whole()) return false;
    const SurfacePtr over(surfaceOver(pixels));
    SDL_Surface* copy = over ? SDL_DuplicateSurface(over.get()) : nullptr;
    if (!copy) return false;
    setBitmap(copy);
    return true;
}

// Nothing is copied here, so the pixels must outlive their use by this picture and by those it is
// assigned to.
bool Picture::loadEmbedded(const Pixels& pixels) {
    if (!pixels.whole()) return false;
    SDL_Surface* over = surfaceOver(pixels);
    if (!over) return false;
    setBitmap(over, true);
    return true;
}

void Picture::assign(const Picture& other) {
    SDL_Surface* from = other.bitmap_.get();
    if (from && other.embedded_) {
        // Both show the same embedded pixels.
        setBitmap(SDL_CreateRGBSurfaceWithFormatFrom(from->pixels, from->w, from->h, 32,
                                                     from->pitch, formFormat),
                  true);
        return;
    }
    // The duplicate is made before setBitmap frees the old surface, so a picture can be assigned
    // to itself.
    setBitmap(from ? SDL_DuplicateSurface(from) : nullptr);
}

void Picture::clear() {
    setBitmap(nullptr);
}

int Picture::pictureWidth() const {
    return bitmap_ ? bitmap_->w : 0;
}

int Picture::pictureHeight() const {
    return bitmap_ ? bitmap_->h : 0;
}

// Takes ownership of s; null leaves the picture empty. The canvas is rebound right after the
// reset, since the surface it drew on is gone.
void Picture::setBitmap(SDL_Surface* s, bool embedded) {
    invalidate();
    bitmap_.reset(s);
    embedded_ = s && embedded;
    canvas_.bind(s, 0, 0, Rect{0, 0, pictureWidth(), pictureHeight()});
    if (autoSize_ && s) setBounds({left(), top(), s->w, s->h});
    invalidate();
}

void Picture::setAutoSize(bool on) {
    autoSize_ = on;
    if (on && bitmap_) setBounds({left(), top(), bitmap_->w, bitmap_->h});
}

void Picture::setStretch(bool on) {
    if (on == stretch_) return;
    stretch_ = on;
    invalidate();
}

void Picture::setTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    invalidate();
}

Canvas& Picture::canvas() {
    // Drawing on an empty picture starts from a white bitmap of the control's size.
    if (!bitmap_ && width() > 0 && height() > 0) {
        SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, formFormat);
        if (blank) SDL_FillRect(blank, nullptr, SDL_MapRGB(blank->format, 255, 255, 255));
        setBitmap(blank);
    }
    if (embedded_) {
        // The embedded pixels are read-only: draw into a copy, which shows the same.
        SDL_Surface* copy = SDL_DuplicateSurface(bitmap_.get());
        if (!copy) throw std::bad_alloc();
        bitmap_.reset(copy);
        embedded_ = false;
        canvas_.bind(copy, 0, 0, Rect{0, 0, copy->w, copy->h});
    }
    return canvas_;
}

void Picture::paint(Canvas& canvas) {
    if (!bitmap_) return;
    const int w = bitmap_->w;
    const int h = bitmap_->h;
    const Rect whole{0, 0, w, h};
    // The bottom left pixel gives the key colour for transparency: (0, 31) in a bitmap 32 high.
    const Color key = canvas_.pixel(0, h - 1);
    canvas.blit(bitmap_.get(), whole, stretch_ ? Rect{0, 0, width(), height()} : whole,
                transparent_ ? &key : nullptr);
}

}  // namespace forms
