/*
 * Holds pictures and coverage masks as row-by-row arrays and moves pixels between them. A mask
 * collects coverage through set and combine, and paint then uses it as the opacity with which one
 * colour is laid over an image. Writes outside the target are dropped, so shapes may hang over an
 * edge, whereas Image::at checks nothing and its callers must stay inside. For saving, the pixels
 * are copied into a temporary SDL surface.
 */
#include "raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace artgen {

namespace {

// Rounds to the nearest step instead of truncating, so 0 to 255 at 0.5 gives 128. t must already
// lie in [0, 1], as mix ensures, or the result could leave the byte's range.
std::uint8_t channel(double a, double b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {channel(a.r, b.r, t), channel(a.g, b.g, t), channel(a.b, b.b, t)};
}

double Mask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0;
    return cover_[static_cast<std::size_t>(y) * width_ + x];
}

void Mask::set(int x, int y, double coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cover_[static_cast<std::size_t>(y) * width_ + x] = std::clamp(coverage, 0.0, 1.0);
}

void Mask::combine(const Mask& other, int dx, int dy) {
    for (int y = 0; y < other.height(); ++y) {
        for (int x = 0; x < other.width(); ++x) {
            set(x + dx, y + dy, std::max(at(x + dx, y + dy), other.at(x, y)));
        }
    }
}

void Image::set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[index(x, y)] = colour;
}

void Image::fillRect(int x, int y, int w, int h, Rgb colour) {
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column)
            set(column, row, colour);
    }
}

void Image::paint(const Mask& mask, Rgb colour, int dx, int dy) {
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            const double cover = mask.at(x, y);
            const int px = x + dx;
            const int py = y + dy;
            // The bounds are tested before at reads the old colour, because Image::at indexes
            // without a check.
            if (cover <= 0.0 || px < 0 || py < 0 || px >= width_ || py >= height_) continue;
            set(px, py, mix(at(px, py), colour, cover));
        }
    }
}

void Image::blit(const Image& source, int dx, int dy) {
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            set(x + dx, y + dy, source.at(x, y));
    }
}

Image Image::scaled(int factor) const {
    Image big(width_ * factor, height_ * factor);
    // Integer division picks the source pixel: with factor 4, columns 0 to 3 read column 0.
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x)
            big.set(x, y, at(x / factor, y / factor));
    }
    return big;
}

void Image::save(const std::string& path) const {
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24),
        &SDL_FreeSurface);
    if (!surface) throw std::runtime_error("cannot make a surface: " + std::string(SDL_GetError()));
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, not by 3 * width_, since SDL may pad the end of a row.
        auto* row = bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Rgb pixel = at(x, y);
            row[3 * x] = pixel.r;
            row[3 * x + 1] = pixel.g;
            row[3 * x + 2] = pixel.b;
        }
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
    }
}

}  // namespace artgen
