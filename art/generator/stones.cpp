// Stones are drawn by rule, the skull as pixel art over the stone's face.
#include <array>
#include <span>
#include <string_view>

#include "art/art.h"
#include "pictures.h"

namespace artgen {

namespace {

constexpr int size = art::stoneSize;
constexpr int faceOrigin = 2;

// The skull in the 21 x 21 face: L and D outline the head in the stone's light and dark edge
// colours, h is the head, X black, w a white tooth, '.' leaves the stone's face.
constexpr std::array<std::string_view, 21> skull{
    ".......LLLLLLL.......",  //
    ".....LLhhhhhhhLL.....",  //
    "....LhhhhhhhhhhhD....",  //
    "...LhhhhhhhhhhhhhD...",  //
    "..LhhhhhhhhhhhhhhhD..",  //
    ".LhhhhhhhhhhhhhhhhhD.",  //
    ".LhhXXXXhhhhhXXXXhhD.",  //
    ".LhXXXXXXhhhXXXXXXhD.",  //
    ".LhXXXXXXhhhXXXXXXhD.",  //
    ".LhXXXXXXhhhXXXXXXhD.",  //
    ".LhhXXXXhhXhhXXXXhhD.",  //
    "..LhhhhhhXXXhhhhhhD..",  //
    "...LhhhhhhhhhhhhhD...",  //
    "...LXXXXXXXXXXXXXD...",  //
    "...LXwXwXwXwXwXwXD...",  //
    "...LXXXXXXXXXXXXXD...",  //
    "...DXwXwXwXwXwXwXD...",  //
    "...DXXXXXXXXXXXXXD...",  //
    "....DhhhhhhhhhhhD....",  //
    ".....DDDDDDDDDDD.....",  //
    ".....................",  //
};

// The same skull for a 16-pixel stone with a one-pixel bevel, where the eyes must stay open and
// the teeth apart: bigger sockets, one row of teeth, a 14 x 14 face.
constexpr int smallSize = 16;
constexpr int smallFaceOrigin = 1;
constexpr std::array<std::string_view, 14> smallSkull{
    "....LLLLLL....",  //
    "..LLhhhhhhDD..",  //
    ".LhhhhhhhhhhD.",  //
    ".LhXXXhhXXXhD.",  //
    ".LhXXXhhXXXhD.",  //
    ".LhXXXhhXXXhD.",  //
    ".LhhhhXXhhhhD.",  //
    "..LhhhhhhhhD..",  //
    "..LXXXXXXXXD..",  //
    "..LwXwXXwXwD..",  //
    "..DXXXXXXXXD..",  //
    "...DhhhhhhD...",  //
    "....DDDDDD....",  //
    "..............",  //
};

void paintSkull(Image& image, std::span<const std::string_view> pattern, int origin,
                const StoneColours& colours) {
    const Rgb head = mix(colours.face, colours.light, 0.35);
    for (int y = 0; y < static_cast<int>(pattern.size()); ++y) {
        for (int x = 0; x < static_cast<int>(pattern[y].size()); ++x) {
            Rgb colour;
            switch (pattern[y][x]) {
                case 'L':
                    colour = colours.light;
                    break;
                case 'D':
                    colour = colours.dark;
                    break;
                case 'h':
                    colour = head;
                    break;
                case 'X':
                    colour = black;
                    break;
                case 'w':
                    colour = white;
                    break;
                default:
                    continue;
            }
            image.set(origin + x, origin + y, colour);
        }
    }
}

}  // namespace

Image emptyStone() {
    return Image(size, size, black);
}

Image stone(const StoneColours& colours) {
    Image image(size, size, colours.face);
    for (int i = 0; i < size; ++i) {
        image.set(i, 0, colours.light);
        image.set(i, size - 1, colours.dark);
    }
    for (int i = 0; i < size - 1; ++i)
        image.set(i, 1, colours.light);
    image.set(size - 1, 1, colours.dark);
    for (int y = 2; y < size - 2; ++y) {
        image.set(0, y, colours.light);
        image.set(1, y, colours.light);
        image.set(size - 2, y, colours.dark);
        image.set(size - 1, y, colours.dark);
    }
    image.set(0, size - 2, colours.light);
    for (int i = 1; i < size; ++i)
        image.set(i, size - 2, colours.dark);
    return image;
}

Image skullStone(const StoneColours& colours) {
    Image image = stone(colours);
    paintSkull(image, skull, faceOrigin, colours);
    return image;
}

Image smallSkullStone(const StoneColours& colours) {
    Image image(smallSize, smallSize, colours.face);
    image.fillRect(0, 0, smallSize, 1, colours.light);
    image.fillRect(0, 1, 1, smallSize - 1, colours.light);
    image.fillRect(smallSize - 1, 1, 1, smallSize - 1, colours.dark);
    image.fillRect(1, smallSize - 1, smallSize - 1, 1, colours.dark);
    paintSkull(image, smallSkull, smallFaceOrigin, colours);
    return image;
}

}  // namespace artgen
