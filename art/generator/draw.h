// Type and shapes, drawn as coverage masks with antialiasing by supersampling.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "raster.h"

struct _TTF_Font;

namespace artgen {

struct Point {
    double x = 0;
    double y = 0;
};

struct Box {
    double left = 0;
    double top = 0;
    double right = 0;  // exclusive
    double bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// Maps (x, y) to (a x + b y + c, d x + e y + f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;

    Point apply(Point p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    Affine inverse() const;
    Affine then(const Affine& next) const;  // first this, then next

    static Affine translate(double x, double y) { return {1, 0, x, 0, 1, y}; }
    static Affine scale(double x, double y) { return {x, 0, 0, 0, y, 0}; }
    static Affine rotate(double radians);  // counter-clockwise on the screen for positive angles
};

// A font at one pixel size: unhinted at a large size for resampling, or hinted at the size it is
// shown at, which keeps small lettering crisp.
class Font {
  public:
    Font(const std::string& path, int pixelSize, bool hinted = false);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The text's coverage; the baseline lies at y = ascent().
    Mask render(std::string_view utf8) const;
    int ascent() const;
    // Height of the capital letters above the baseline, in this font's pixels.
    double capHeight() const;

  private:
    _TTF_Font* font_;
};

// The bounds of everything with coverage in the mask.
Box inkBox(const Mask& mask);

// A text rendered once by a large font, to be set at any size.
class Lettering {
  public:
    Lettering(const Font& font, std::string_view utf8);

    const Mask& mask() const { return mask_; }
    const Box& ink() const { return ink_; }
    // Ink width when the capitals are capHeight tall.
    double width(double capHeight) const { return ink_.width() * capHeight / capHeight_; }
    // Master pixels to target: capitals capHeight tall, ink starting at x, baseline at y.
    Affine place(double capHeight, double x, double baseline) const;

  private:
    Mask mask_;
    Box ink_;
    double ascent_;
    double capHeight_;
};

// Paints small lettering unscaled: pen starts at x, baseline at y.
void letter(Image& image, const Font& font, std::string_view utf8, Rgb colour, int x, int baseline);
// Width of small lettering in pixels.
int advance(const Font& font, std::string_view utf8);

// Draws source into a width x height mask through sourceToTarget, with samples x samples points
// per target pixel.
Mask resample(const Mask& source, const Affine& sourceToTarget, int width, int height,
              int samples = 6);

// A shape given by an inside test on continuous coordinates (pixel x covers [x, x + 1)).
Mask shape(int width, int height, const std::function<bool(Point)>& inside, int samples = 8);

// Even-odd inside test of a polygon.
bool insidePolygon(const std::vector<Point>& corners, Point p);

}  // namespace artgen
