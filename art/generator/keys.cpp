// The help window's key picture and its close picture.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "pictures.h"

namespace artgen {

namespace {

constexpr Rgb ground{152, 152, 152};
constexpr Rgb banner{224, 224, 224};
constexpr Rgb letteringBlue{0, 72, 255};
constexpr Rgb plate{112, 112, 112};
constexpr Rgb outline{64, 64, 64};

// Light goes on a key's top and left edges and dark on its bottom and right ones, which makes it
// look raised.
struct KeyColours {
    Rgb face;
    Rgb light;
    Rgb dark;
    Rgb legend;
};
constexpr KeyColours greyKey{{188, 188, 188}, {228, 228, 228}, {120, 120, 120}, {40, 40, 40}};
constexpr KeyColours redKey{{200, 56, 56}, {236, 128, 128}, {128, 24, 24}, {255, 255, 255}};

// The keypad's grid: key pitch and key size in pixels, and its top-left corner.
constexpr int pitchX = 30;
constexpr int pitchY = 27;
// Pixels left free between neighbouring keys; keyRect takes them off each key's right and bottom.
constexpr int gap = 2;
constexpr int padLeft = 63;
constexpr int padTop = 49;

enum class Arrow { none, up, down, left, right };

// Column, row, columns and rows count grid cells, not pixels, so a wide or tall key is one entry
// that spans several cells.
struct Key {
    int column;
    int row;
    int columns;
    int rows;
    std::string_view legend;
    std::string_view second;  // the legend of the key's other meaning, small at the bottom
    Arrow arrow;              // drawn after the second legend
    bool game;                // the game's keys are red
    bool legendAtFoot = false;
};

// Legends must stay unique, because tags find their key by legend. The entries fill the 4 x 5 grid
// without overlap: "+" and "Enter" take two rows each and "0" takes two columns.
constexpr Key keypad[]{
    {0, 0, 1, 1, "Num", "", Arrow::none, false},
    {1, 0, 1, 1, "/", "", Arrow::none, false},
    {2, 0, 1, 1, "*", "", Arrow::none, false},
    {3, 0, 1, 1, "-", "", Arrow::none, false},
    {0, 1, 1, 1, "7", "Pos1", Arrow::none, false},
    {1, 1, 1, 1, "8", "", Arrow::up, false},
    {2, 1, 1, 1, "9", "Bild", Arrow::up, false},
    {3, 1, 1, 2, "+", "", Arrow::none, false},
    {0, 2, 1, 1, "4", "", Arrow::left, true},
    {1, 2, 1, 1, "5", "", Arrow::none, true},
    {2, 2, 1, 1, "6", "", Arrow::right, true},
    {0, 3, 1, 1, "1", "Ende", Arrow::none, false},
    {1, 3, 1, 1, "2", "", Arrow::down, true},
    {2, 3, 1, 1, "3", "Bild", Arrow::down, false},
    {3, 3, 1, 2, "Enter", "", Arrow::none, false, true},
    {0, 4, 2, 1, "0", "Einfg", Arrow::none, true},
    {2, 4, 1, 1, ",", "Entf", Arrow::none, false},
};

struct Rect {
    int x, y, w, h;
};

// A key spanning several cells also covers the gaps between them: "0" at column 0, row 4 with two
// columns gives x = 63, y = 157, w = 58, h = 25.
Rect keyRect(const Key& key) {
    return {padLeft + key.column * pitchX, padTop + key.row * pitchY, key.columns * pitchX - gap,
            key.rows * pitchY - gap};
}

// A legend that is not on the keypad gives an all-zero rectangle, not an error, so a tag's legend
// must match the table exactly.
Rect keyRect(std::string_view legend) {
    for (const auto& key : keypad) {
        if (key.legend == legend) return keyRect(key);
    }
    return {};
}

// A small arrow in a 7 x 7 box with its top-left corner at (x, y).
void drawArrow(Image& image, Arrow arrow, int x, int y, Rgb colour) {
    // Pointing right, around the box's middle; turned by quarter turns for the other directions.
    const std::vector<Point> right{{-3.5, -0.9}, {0, -0.9}, {0, -3.5},  {3.5, 0},
                                   {0, 3.5},     {0, 0.9},  {-3.5, 0.9}};
    // The number of clockwise quarter turns. As y grows downwards, (x, y) → (-y, x) takes right to
    // down, then left, then up. Arrow::none would count as up, so the caller filters it out.
    const int turns = arrow == Arrow::right  ? 0
                      : arrow == Arrow::down ? 1
                      : arrow == Arrow::left ? 2
                                             : 3;
    std::vector<Point> corners;
    for (Point p : right) {
        for (int i = 0; i < turns; ++i)
            p = {-p.y, p.x};
        // The outline is centred on the origin, so adding 3.5 puts its middle in the middle of the
        // 7 x 7 box.
        corners.push_back({p.x + x + 3.5, p.y + y + 3.5});
    }
    image.paint(
        shape(image.width(), image.height(), [&](Point p) { return insidePolygon(corners, p); }),
        colour);
}

// Paints from back to front: face, bevel, corners, then lettering. The plate must already lie
// beneath, since the corner pixels are set to its colour to blend in.
void drawKey(Image& image, const Key& key, const Font& legendFont, const Font& smallFont) {
    const Rect r = keyRect(key);
    const KeyColours& c = key.game ? redKey : greyKey;
    image.fillRect(r.x, r.y, r.w, r.h, c.face);
    image.fillRect(r.x, r.y, r.w, 2, c.light);
    image.fillRect(r.x, r.y, 2, r.h, c.light);
    // The dark strips come after the light ones and so win where they meet, at the top right and
    // bottom left.
    image.fillRect(r.x, r.y + r.h - 2, r.w, 2, c.dark);
    image.fillRect(r.x + r.w - 2, r.y, 2, r.h, c.dark);
    image.set(r.x, r.y + r.h - 1, plate);  // rounded corners
    image.set(r.x + r.w - 1, r.y, plate);
    image.set(r.x, r.y, plate);
    image.set(r.x + r.w - 1, r.y + r.h - 1, plate);
    // Legends longer than one byte, "Num" and "Enter", take the small font to fit the key. The
    // size counts bytes, so a single non-ASCII character would also count as long.
    const Font& font = key.legend.size() > 1 ? smallFont : legendFont;
    letter(image, font, key.legend, c.legend, r.x + 4, key.legendAtFoot ? r.y + r.h - 5 : r.y + 13);
    int x = r.x + 4;
    if (!key.second.empty()) {
        letter(image, smallFont, key.second, c.legend, x, r.y + r.h - 4);
        // Moves the pen past the second legend so that the arrow follows it; without a second
        // legend the arrow starts at the key's left margin.
        x += advance(smallFont, key.second) + 1;
    }
    // Starting 11 pixels above the key's bottom, the 7-pixel arrow ends 4 above it, on the
    // baseline of the second legend.
    if (key.arrow != Arrow::none) drawArrow(image, key.arrow, x, r.y + r.h - 11, c.legend);
}

enum class Side { above, left, right, below };

// A light tag with a pointer that touches the key on the given side.
void drawTag(Image& image, const Font& font, std::string_view text, std::string_view keyLegend,
             Side side) {
    const Rect key = keyRect(keyLegend);
    // Leaves 4 pixels of margin on either side of the text, matching the x + 4 where the lettering
    // starts.
    const int w = advance(font, text) + 8;
    const int h = 15;
    const int reach = 6;  // length of the pointer
    int x = 0;
    int y = 0;
    Point tip{};
    switch (side) {
        case Side::above:
            x = key.x + key.w / 2 - w / 2;
            y = key.y - reach - h;
            // The tip reaches one pixel into the key, so the pointer visibly touches it; the other
            // sides do the same.
            tip = {key.x + key.w / 2.0, double(key.y) + 1};
            break;
        case Side::below:
            x = key.x + key.w / 2 - w / 2;
            y = key.y + key.h + reach;
            tip = {key.x + key.w / 2.0, double(key.y + key.h) - 1};
            break;
        case Side::left:
            x = key.x - reach - w;
            y = key.y + key.h / 2 - h / 2;
            tip = {double(key.x) + 1, key.y + key.h / 2.0};
            break;
        case Side::right:
            x = key.x + key.w + reach;
            y = key.y + key.h / 2 - h / 2;
            tip = {double(key.x + key.w) - 1, key.y + key.h / 2.0};
            break;
    }
    // The pointer's base lies one pixel inside the tag's edge that faces the key.
    Point base{};
    // With the tip one pixel inside the key and the base one pixel inside the tag, the two lie 8
    // pixels apart on every side: reach plus 2.
    switch (side) {
        case Side::above:
            base = {tip.x, double(y + h) - 1};
            break;
        case Side::below:
            base = {tip.x, double(y) + 1};
            break;
        case Side::left:
            base = {double(x + w) - 1, tip.y};
            break;
        case Side::right:
            base = {double(x) + 1, tip.y};
            break;
    }
    const bool vertical = side == Side::above || side == Side::below;
    // Tests box and pointer as one joined shape, widened by grow pixels, so no outline runs
    // between them.
    const auto inside = [&](Point p, double grow) {
        const bool box =
            p.x >= x - grow && p.x < x + w + grow && p.y >= y - grow && p.y < y + h + grow;
        const double half = 5 + grow;
        const Point along = vertical ? Point{half, 0} : Point{0, half};
        // Pushes the tip outwards along the pointer's own direction. With grow = 1 it moves 8 / 6,
        // about 1.3 pixels, so the outline also shows around the point.
        const Point reach = {tip.x + (tip.x - base.x) * grow / 6,
                             tip.y + (tip.y - base.y) * grow / 6};
        const std::vector<Point> corners{
            {base.x - along.x, base.y - along.y}, {base.x + along.x, base.y + along.y}, reach};
        return box || insidePolygon(corners, p);
    };
    const int iw = image.width();
    const int ih = image.height();
    // The grown shape goes first in the outline colour; the plain shape then covers all but a thin
    // rim of it.
    image.paint(shape(iw, ih, [&](Point p) { return inside(p, 1.0); }), outline);
    image.paint(shape(iw, ih, [&](Point p) { return inside(p, 0.0); }), banner);
    letter(image, font, text, letteringBlue, x + 4, y + 11);
}

}  // namespace

// Paints in layers: banner and title, plate, keys, then tags. The tags must come last because some
// lie over neighbouring keys, such as the one for "5", which covers part of "8".
Image keyPicture(const Type& type) {
    // Takes the size from the shared table, where the name must exist because the result is used
    // unchecked.
    const auto* picture = art::find("keys");
    Image image(picture->width, picture->height, ground);

    const int bannerHeight = 32;
    image.fillRect(0, 0, image.width(), bannerHeight, banner);
    image.fillRect(0, bannerHeight, image.width(), 1, outline);
    // A large master is shrunk to capitals 17 pixels tall, so the title can have a fractional size
    // and position.
    const Font master(type.heavy, 320);
    const Lettering title(master, "Tastaturbelegung");
    const double cap = 17;
    const double left = (image.width() - title.width(cap)) / 2;
    // The mask is only as tall as the banner, so nothing of the title can spill below it. With the
    // baseline at 23 the capitals span rows 6 to 23, leaving 9 rows for the descender of "g".
    image.paint(resample(title.mask(), title.place(cap, left, 23), image.width(), bannerHeight),
                letteringBlue);

    // Reaches 4 pixels beyond the keys on each side. The last column and row carry no gap, hence
    // the - gap: 4 * 30 - 2 + 8 = 126 wide.
    image.fillRect(padLeft - 4, padTop - 4, 4 * pitchX - gap + 8, 5 * pitchY - gap + 8, plate);
    // Hinted and opened at the size shown, because these legends are painted unscaled.
    const Font legendFont(type.bold, 13, true);
    const Font smallFont(type.bold, 9, true);
    for (const auto& key : keypad)
        drawKey(image, key, legendFont, smallFont);

    const Font tagFont(type.bold, 12, true);
    drawTag(image, tagFont, "5: Drehen", "5", Side::above);
    drawTag(image, tagFont, "4: Links", "4", Side::left);
    drawTag(image, tagFont, "6: Rechts", "6", Side::right);
    drawTag(image, tagFont, "2: Unten", "2", Side::right);
    drawTag(image, tagFont, "0: Fallen lassen", "0", Side::below);
    return image;
}

Image closePicture() {
    const auto* picture = art::find("close");
    Image image(picture->width, picture->height, white);
    // Hard edges only: the white surround is keyed out on the window, so no pixel may be a blend
    // of white and grey.
    const double centre = picture->width / 2.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            // Pixels outside the disc keep the white they were filled with.
            if (dx * dx + dy * dy > 7.9 * 7.9) continue;
            // Each diagonal is three pixels wide across a row; in a 17-pixel picture the second
            // one follows x + y = 16.
            const bool bar = std::abs(x - y) <= 1 || std::abs(x + y - (image.width() - 1)) <= 1;
            // Limits the cross to columns and rows 4 to 12, so its arms end inside the disc.
            const bool reach = std::abs(dx) < 5.0 && std::abs(dy) < 5.0;
            image.set(x, y, bar && reach ? black : Rgb{64, 64, 64});
        }
    }
    return image;
}

}  // namespace artgen
