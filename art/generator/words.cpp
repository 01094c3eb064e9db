// Digit glyphs, word pictures, their greyed faces and the preview's gradient.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "pictures.h"

namespace artgen {

namespace {

constexpr Rgb typeBlue{8, 40, 192};
constexpr Rgb glyphRed{255, 41, 16};
constexpr Rgb glyphAmber{255, 181, 41};
constexpr Rgb wordAmber{255, 176, 40};
constexpr Rgb wordClouds{255, 72, 16};
constexpr Rgb gradientTop{255, 40, 16};
constexpr Rgb gradientBottom{255, 176, 40};

constexpr int masterSize = 320;       // pixels per em of the large font that is resampled
constexpr double wordCapHeight = 22;  // all words share one size
constexpr double glyphMargin = 1;     // free pixels around a digit

// Gives 0 up to from and 1 beyond to, with an S-shaped rise between; the two must differ, since
// their difference is the divisor.
double smoothstep(double from, double to, double v) {
    const double t = std::clamp((v - from) / (to - from), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Sharpens value noise, which gathers around the middle, so both colours really show.
double spread(double v, double gain) {
    return std::clamp(0.5 + (v - 0.5) * gain, 0.0, 1.0);
}

// Builds the amber ground from two noise fields: broad clouds choose between the colours and a
// fine grain roughens them. Both draw from the same random, so swapping their construction would
// change the result for a given seed.
Image wordGround(Random& random) {
    Image image(art::wordWidth, art::wordHeight);
    const Mottle clouds(random, image.width(), image.height(), 16.0);
    const Mottle grain(random, image.width(), image.height(), 3.0, 2);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Raw noise up to 0.5 gives no cloud and about 0.622 already gives full cloud, since
            // 0.5 + 0.122 * 1.8 is about 0.72.
            const double cloud = smoothstep(0.5, 0.72, spread(clouds.at(x, y), 1.8));
            // The cloud reaches only 0.9 and the grain shifts it by up to 0.125 either way, so
            // even a full cloud keeps some texture.
            const double t = std::clamp(cloud * 0.9 + (grain.at(x, y) - 0.5) * 0.25, 0.0, 1.0);
            image.set(x, y, mix(wordAmber, wordClouds, t));
        }
    }
    return image;
}

// A symbol's coverage in picture coordinates, with its left edge at x and standing on the baseline.
struct SymbolShape {
    double width = 0;
    std::function<Mask(double x, double baseline)> draw;
};

// Returns the width separately from the drawing, because word must know it to centre text and
// symbol together before it can say where the symbol goes. The closures copy what they need, so
// they stay valid after this function returns.
SymbolShape symbolShape(Symbol symbol, const Font& master, double cap) {
    const int w = art::wordWidth;
    const int h = art::wordHeight;
    switch (symbol) {
        case Symbol::none:
            return {};
        case Symbol::triangle:
            return {0.8 * cap, [=](double x, double base) {
                        const std::vector<Point> corners{
                            {x, base - cap}, {x + 0.8 * cap, base - cap / 2}, {x, base}};
                        return shape(w, h, [&](Point p) { return insidePolygon(corners, p); });
                    }};
        case Symbol::bars:
            return {0.62 * cap, [=](double x, double base) {
                        // At a cap height of 22 the bars are 5.28 wide in a total width of 13.64,
                        // leaving 3.08 between them.
                        const double bar = 0.24 * cap;
                        return shape(w, h, [=](Point p) {
                            const bool upright = p.y >= base - cap && p.y < base;
                            const bool first = p.x >= x && p.x < x + bar;
                            const bool second = p.x >= x + 0.62 * cap - bar && p.x < x + 0.62 * cap;
                            return upright && (first || second);
                        });
                    }};
        case Symbol::cross:
            return {0.9 * cap, [=](double x, double base) {
                        const double cx = x + 0.45 * cap;
                        const double cy = base - 0.5 * cap;
                        const double half = 0.45 * cap;
                        const double stroke = 0.13 * cap;  // half the bar's thickness
                        return shape(w, h, [=](Point p) {
                            const double dx = p.x - cx;
                            const double dy = p.y - cy;
                            if (std::abs(dx) > half || std::abs(dy) > half) return false;
                            // The difference dx - dy is sqrt(2) times the distance to a diagonal,
                            // so the factor makes stroke a true half thickness. The square test
                            // above cuts off the ends of the strokes.
                            return std::abs(dx - dy) < stroke * std::sqrt(2.0) ||
                                   std::abs(dx + dy) < stroke * std::sqrt(2.0);
                        });
                    }};
        case Symbol::question: {
            // The shared pointer keeps the lettering alive inside the closure and lets
            // std::function copy the closure cheaply.
            const auto mark = std::make_shared<Lettering>(master, "?");
            return {mark->width(cap), [=](double x, double base) {
                        return resample(mark->mask(), mark->place(cap, x, base), w, h);
                    }};
        }
        case Symbol::letterI:
            // A slab-serif i as a typewriter strikes it: thin even strokes, feet on both sides.
            return {0.56 * cap, [=](double x, double base) {
                        // One unit is a tenth of the cap height, 2.2 at 22. The stem's centre lies
                        // 2.8 units from the left, the middle of the 5.6 units of width. The dot
                        // spans 8.2 to 10.6 units above the baseline, clear of the stem's top at
                        // 7.
                        const double u = cap / 10;
                        const double stemLeft = x + 1.9 * u;
                        const double stemRight = stemLeft + 1.8 * u;
                        const double top = base - 7.0 * u;
                        return shape(w, h, [=](Point p) {
                            const bool stem =
                                p.x >= stemLeft && p.x < stemRight && p.y >= top && p.y < base;
                            const bool serif =
                                p.x >= x && p.x < stemRight && p.y >= top && p.y < top + 1.5 * u;
                            const bool foot = p.x >= x && p.x < x + 5.6 * u &&
                                              p.y >= base - 1.5 * u && p.y < base;
                            const double dx = p.x - (stemLeft + stemRight) / 2;
                            const double dy = p.y - (base - 9.4 * u);
                            const bool dot = dx * dx + dy * dy < 1.2 * u * 1.2 * u;
                            return stem || serif || foot || dot;
                        });
                    }};
    }
    return {};
}

}  // namespace

Image digit(char digit, const Type& type, Random& random) {
    Image image(art::glyphWidth, art::glyphHeight);
    const Mottle mottle(random, image.width(), image.height(), 7.0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.set(x, y, mix(glyphRed, glyphAmber, spread(mottle.at(x, y), 2.6)));
        }
    }

    // All ten digits share one height and one horizontal squeeze, so a counter reads evenly.
    const Font master(type.heavy, masterSize);
    double top = 1e9, bottom = -1e9, widest = 0;
    for (char d = '0'; d <= '9'; ++d) {
        const Box ink = inkBox(master.render(std::string(1, d)));
        top = std::min(top, ink.top);
        bottom = std::max(bottom, ink.bottom);
        widest = std::max(widest, ink.width());
    }
    const double sy = (art::glyphHeight - 2 * glyphMargin) / (bottom - top);
    // Capping at sy lets the digits be squeezed but never stretched sideways.
    const double sx = std::min(sy, (art::glyphWidth - 2 * glyphMargin) / widest);
    const Mask glyph = master.render(std::string(1, digit));
    const Box ink = inkBox(glyph);
    // Moves the ink's middle to x = 0 and the shared top to y = 0, scales about that point, then
    // shifts to the picture's middle and below the margin. Each digit is centred by its own ink,
    // but the common top keeps its height relative to the others.
    const Affine place = Affine::translate(-(ink.left + ink.right) / 2, -top)
                             .then(Affine::scale(sx, sy))
                             .then(Affine::translate(art::glyphWidth / 2.0, glyphMargin));
    image.paint(resample(glyph, place, image.width(), image.height()), typeBlue);
    return image;
}

Image word(std::string_view text, Symbol symbol, const Type& type, Random& random) {
    Image image = wordGround(random);
    const Font master(type.heavy, masterSize);
    const Lettering lettering(master, text);
    const double cap = wordCapHeight;
    const SymbolShape extra = symbolShape(symbol, master, cap);
    const double gap = extra.draw ? 0.3 * cap : 0.0;
    const double total = lettering.width(cap) + gap + extra.width;
    const double left = (image.width() - total) / 2;
    // Centres the cap height rather than the ink, leaving (height - 22) / 2 above and below, so
    // letters that reach under the baseline do not shift the word.
    const double baseline = (image.height() + cap) / 2;
    image.paint(resample(lettering.mask(), lettering.place(cap, left, baseline), image.width(),
                         image.height()),
                typeBlue);
    if (extra.draw) {
        image.paint(extra.draw(left + lettering.width(cap) + gap, baseline), typeBlue);
    }
    return image;
}

Image greyed(const Image& active) {
    Image face = active;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            // Blacks out alternate pixels like a chessboard, keeping the top left one.
            if ((x + y) % 2 == 1) face.set(x, y, black);
        }
    }
    return face;
}

Image gradient(Random& random) {
    const auto* picture = art::find("Image3");
    Image image(picture->width, picture->height);
    const Mottle mottle(random, image.width(), image.height(), 5.0, 2);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Runs from 0 in the first row to 1 in the last, shifted by up to 0.08 by the noise so
            // the transition looks uneven; mix clamps values that fall outside [0, 1].
            const double t = double(y) / (image.height() - 1) + (mottle.at(x, y) - 0.5) * 0.16;
            image.set(x, y, mix(gradientTop, gradientBottom, t));
        }
    }
    return image;
}

}  // namespace artgen
