/*
 * Keeps one bitmap without alpha and paints it into the control's area, at its own size or
 * stretched. Loading, copying and clearing all end in setBitmap, which swaps the surface, rebinds
 * the picture's own canvas and repaints. Drawing on that canvas changes the bitmap itself and
 * invalidates the control through a callback.
 */
#include "forms/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "forms/form.h"

namespace forms {

namespace {

constexpr Uint32 bitmapFormat = SDL_PIXELFORMAT_RGB888;

}  // namespace

void Picture::SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Picture::Picture(Form& form, Panel* parent, std::string name, Bounds bounds)
    : Control(form, parent, std::move(name), bounds) {
    canvas_.onDrawn([this](const Rect&) { invalidate(); });
}

Picture::~Picture() = default;

bool Picture::loadPng(std::span<const unsigned char> png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (!rw) return false;
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding worked.
    SDL_RWclose(rw);
    if (!decoded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, bitmapFormat, 0);
    SDL_FreeSurface(decoded);
    if (!converted) return false;
    setBitmap(converted);
    return true;
}

void Picture::assign(const Picture& other) {
    // Duplicated before setBitmap frees the old surface, so a picture can be assigned to itself.
    setBitmap(other.bitmap_ ? SDL_DuplicateSurface(other.bitmap_.get()) : nullptr);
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

// Takes ownership of s; null empties the picture and leaves its bounds alone, even with autoSize_
// on.
void Picture::setBitmap(SDL_Surface* s) {
    invalidate();
    bitmap_.reset(s);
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
    // Without a bitmap, drawing starts on a white one of the control's size.
    if (!bitmap_ && width() > 0 && height() > 0) {
        SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, bitmapFormat);
        if (blank) SDL_FillRect(blank, nullptr, SDL_MapRGB(blank->format, 255, 255, 255));
        setBitmap(blank);
    }
    return canvas_;
}

void Picture::paint(Canvas& canvas) {
    if (!bitmap_) return;
    const int w = bitmap_->w;
    const int h = bitmap_->h;
    const Rect whole{0, 0, w, h};
    // The bottom-left pixel gives the see-through colour: at height 20, the one at (0, 19).
    const Color key = canvas_.pixel(0, h - 1);
    canvas.blit(bitmap_.get(), whole, stretch_ ? Rect{0, 0, width(), height()} : whole,
                transparent_ ? &key : nullptr);
}

}  // namespace forms
