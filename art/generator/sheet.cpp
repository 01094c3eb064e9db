// One picture that shows the whole set, each picture at 1x and 4x with its name.
#include <algorithm>
#include <string>

#include "pictures.h"

namespace artgen {

namespace {

constexpr Rgb neutral{128, 128, 128};
constexpr Rgb labelInk{16, 16, 16};
constexpr int zoom = 4;
constexpr int sheetWidth = 1400;
constexpr int margin = 16;
constexpr int spacing = 8;
constexpr int labelHeight = 16;

// Room for the picture at 1x, a gap and the 4x copy side by side: a picture 100 pixels wide needs
// 508.
int cellWidth(const Image& image) {
    return image.width() * (1 + zoom) + spacing;
}
int cellHeight(const Image& image) {
    return labelHeight + image.height() * zoom;
}

struct Placed {
    const Named* picture;
    int x;
    int y;
};

}  // namespace

// Works in two passes, because the sheet's height is known only once the last row has been filled.
// Placed points into pictures, which stays unchanged meanwhile.
Image contactSheet(const std::vector<Named>& pictures, const Type& type) {
    std::vector<Placed> placed;
    int x = margin;
    int y = margin;
    int rowHeight = 0;
    for (const auto& picture : pictures) {
        // The first test keeps a picture too wide for the sheet from opening a new row when it
        // already starts one. With 100-pixel pictures the cells start at 16, 540 and 1064; the
        // third would end at 1572, past 1384, so it moves down.
        if (x > margin && x + cellWidth(picture.image) > sheetWidth - margin) {
            x = margin;
            y += rowHeight + 2 * spacing;
            rowHeight = 0;
        }
        placed.push_back({&picture, x, y});
        x += cellWidth(picture.image) + 2 * spacing;
        rowHeight = std::max(rowHeight, cellHeight(picture.image));
    }

    Image sheet(sheetWidth, y + rowHeight + margin, neutral);
    const Font label(type.bold, 13, true);
    for (const auto& [picture, px, py] : placed) {
        const Image& image = picture->image;
        const std::string caption = picture->name + "  " + std::to_string(image.width()) +
                                    "\u00d7" + std::to_string(image.height());
        letter(sheet, label, caption, labelInk, px, py + 12);
        sheet.blit(image, px, py + labelHeight);
        sheet.blit(image.scaled(zoom), px + image.width() + spacing, py + labelHeight);
    }
    return sheet;
}

}  // namespace artgen
