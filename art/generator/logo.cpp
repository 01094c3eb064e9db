// The logo: the name rising diagonally over a glowing ground, the web address in the corner.
#include <cmath>
#include <numbers>

#include "art/art.h"
#include "art/contact.h"
#include "pictures.h"

namespace artgen {

namespace {

constexpr Rgb nameBlue{0, 0, 231};
constexpr Rgb ground{255, 181, 41};
constexpr Rgb glow{255, 41, 16};
constexpr Rgb addressRed{200, 16, 8};

}  // namespace

Image logo(const Type& type, Random& random) {
    const auto* picture = art::find("Image2");
    const int w = picture->width;
    const int h = picture->height;
    Image image(w, h);
    const Mottle mottle(random, w, h, 12.0);
    const Point glowCentre{w / 2.0, 14.0};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Shrinking the vertical distance by 0.9 stretches the glow downwards: it fades out
            // after 105 pixels sideways but about 117 down.
            const double distance =
                std::hypot(x + 0.5 - glowCentre.x, (y + 0.5 - glowCentre.y) * 0.9);
            // Full strength at the centre and zero from distance 105 on; the power makes it fall
            // faster at first, so halfway gives about 0.38, not 0.5.
            const double t = std::pow(std::clamp(1.0 - distance / 105.0, 0.0, 1.0), 1.4);
            image.set(x, y, mix(ground, glow, t * 0.95 + (mottle.at(x, y) - 0.5) * 0.12));
        }
    }

    // The name and its underline are set level, then turned about the picture's middle.
    const Font master(type.heavy, 320);
    const Lettering name(master, "Morbela");
    const double cap = 25;
    const double angle = 50.0 * std::numbers::pi / 180.0;
    const double length = name.width(cap);
    const Point centre{w / 2.0 - 2, h / 2.0 - 6};
    // The level name spans 0 to length and, above its baseline, 0 to -cap. This first shift brings
    // its middle to the origin, so the rotation turns it in place.
    const Affine turn = Affine::translate(-length / 2, cap / 2)
                            .then(Affine::rotate(angle))
                            .then(Affine::translate(centre.x, centre.y));
    image.paint(resample(name.mask(), name.place(cap, 0, 0).then(turn), w, h, 8), nameBlue);
    const double stroke = 1.6;
    const double below = 0.22 * cap;
    const Affine back = turn.inverse();
    // Each sample is turned back into the name's level coordinates, where the underline is a plain
    // rectangle 5.5 to 7.1 below the baseline. Sharing turn with the name keeps the two parallel.
    const Mask underline = shape(w, h, [&](Point p) {
        const Point level = back.apply(p);
        return level.x >= -1 && level.x < length + 1 && level.y >= below &&
               level.y < below + stroke;
    });
    image.paint(underline, nameBlue);

    // The web address, small: white on a red shadow.
    const Font small(type.bold, 10, true);
    const auto address = art::contact::printedWeb();
    // Sets the text flush right, 3 pixels from the edge, whatever the address's length.
    const int x = w - 3 - advance(small, address);
    const int baseline = h - 4;
    // The shadow must be painted before the white text, which overlaps it.
    letter(image, small, address, addressRed, x + 1, baseline + 1);
    letter(image, small, address, white, x, baseline);
    return image;
}

}  // namespace artgen
