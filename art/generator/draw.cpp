/*
 * Turns text and geometric outlines into coverage masks that callers paint onto images in one
 * colour. Small lettering is rendered at its final size and painted unscaled. Large lettering is
 * rendered once by a big font, placed by an affine map and resampled down. Shapes and resampled
 * text share one supersampling loop, which averages many sample points per pixel to smooth the
 * edges.
 */
#include "draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace artgen {

// Needs a non-zero determinant, so a map scaled by 0 has no inverse. For x → 2x + 10 the result is
// x → 0.5x - 5, which takes 10 back to 0.
Affine Affine::inverse() const {
    const double det = a * e - b * d;
    const double ia = e / det;
    const double ib = -b / det;
    const double id = -d / det;
    const double ie = a / det;
    return {ia, ib, -(ia * c + ib * f), id, ie, -(id * c + ie * f)};
}

// Order matters: a shift by 5 followed by a doubling gives 2x + 10, while the doubling followed by
// the shift gives 2x + 5.
Affine Affine::then(const Affine& next) const {
    return {next.a * a + next.b * d, next.a * b + next.b * e, next.a * c + next.b * f + next.c,
            next.d * a + next.e * d, next.d * b + next.e * e, next.d * c + next.e * f + next.f};
}

Affine Affine::rotate(double radians) {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // y grows downwards, so a positive angle turns upwards on the screen.
    return {cosine, sine, 0, -sine, cosine, 0};
}

Font::Font(const std::string& path, int pixelSize, bool hinted)
    : font_(TTF_OpenFont(path.c_str(), pixelSize)) {
    // SDL_ttf must be initialised before a Font is made, or opening fails and this throws.
    if (!font_) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
    TTF_SetFontHinting(font_, hinted ? TTF_HINTING_LIGHT_SUBPIXEL : TTF_HINTING_NONE);
    TTF_SetFontKerning(font_, 1);
}

Font::~Font() {
    TTF_CloseFont(font_);
}

Mask Font::render(std::string_view utf8) const {
    const std::string text(utf8);
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    const Surface rendered(TTF_RenderUTF8_Blended(font_, text.c_str(), {255, 255, 255, 255}),
                           &SDL_FreeSurface);
    if (!rendered) throw std::runtime_error("cannot render \"" + text + "\": " + TTF_GetError());
    // In RGBA32 the alpha is byte 3 of each pixel on any byte order, which the loop below relies
    // on.
    const Surface surface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0),
                          &SDL_FreeSurface);
    if (!surface) throw std::runtime_error("cannot convert text: " + std::string(SDL_GetError()));
    Mask mask(surface->w, surface->h);
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            // Rows are pitch bytes apart, which may be more than 4 * w.
            mask.set(x, y,
                     bytes[static_cast<std::ptrdiff_t>(y) * surface->pitch + 4 * x + 3] / 255.0);
        }
    }
    return mask;
}

int Font::ascent() const {
    return TTF_FontAscent(font_);
}

double Font::capHeight() const {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, 'H', &minX, &maxX, &minY, &maxY, &advance) != 0) {
        throw std::runtime_error(std::string("cannot measure the font: ") + TTF_GetError());
    }
    return maxY;
}

// Right and bottom are exclusive: ink in columns 3 to 7 gives left 3, right 8 and width 5. A mask
// without ink leaves right at -1 and yields an all-zero box.
Box inkBox(const Mask& mask) {
    int left = std::numeric_limits<int>::max(), top = left, right = -1, bottom = -1;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.at(x, y) <= 0.0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return {double(left), double(top), double(right + 1), double(bottom + 1)};
}

// ink_ is measured from mask_, so mask_ must stay declared before it in the class.
Lettering::Lettering(const Font& font, std::string_view utf8)
    : mask_(font.render(utf8)),
      ink_(inkBox(mask_)),
      ascent_(font.ascent()),
      capHeight_(font.capHeight()) {}

// Moves the ink's left edge and the baseline to the origin first, so scaling leaves both there.
// With master capitals 200 pixels tall, capHeight 25 gives s = 0.125.
Affine Lettering::place(double capHeight, double x, double baseline) const {
    const double s = capHeight / capHeight_;
    return Affine::translate(-ink_.left, -ascent_)
        .then(Affine::scale(s, s))
        .then(Affine::translate(x, baseline));
}

void letter(Image& image, const Font& font, std::string_view utf8, Rgb colour, int x,
            int baseline) {
    image.paint(font.render(utf8), colour, x, baseline - font.ascent());
}

// Measures by rendering the whole text, so the width includes any blank margin that an ink box
// would drop.
int advance(const Font& font, std::string_view utf8) {
    return font.render(utf8).width();
}

namespace {

// Each pixel takes the mean of coverage at samples × samples points spread evenly over it.
Mask supersample(int width, int height, int samples, const std::function<double(Point)>& coverage) {
    Mask mask(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With samples = 2 the points lie at offsets 0.25 and 0.75 on each axis.
            double sum = 0.0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx)
                    sum += coverage({x + (sx + 0.5) / samples, y + (sy + 0.5) / samples});
            }
            mask.set(x, y, sum / (samples * samples));
        }
    }
    return mask;
}

}  // namespace

// Walks the target and maps each sample back, so enlarging leaves no holes. The map must be
// invertible.
Mask resample(const Mask& source, const Affine& sourceToTarget, int width, int height,
              int samples) {
    const Affine back = sourceToTarget.inverse();
    return supersample(width, height, samples, [&](Point p) {
        const Point q = back.apply(p);
        // Floor, not a bare cast: a cast would turn -0.3 into 0 and smear the source's first
        // column outwards.
        return source.at(static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.y)));
    });
}

Mask shape(int width, int height, const std::function<bool(Point)>& inside, int samples) {
    return supersample(width, height, samples, [&](Point p) { return inside(p) ? 1.0 : 0.0; });
}

bool insidePolygon(const std::vector<Point>& corners, Point p) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // Counts edges crossed by a ray to the right. The first test also rules out level edges,
        // so the division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace artgen
