// The makers of every picture of the game.
#pragma once

#include <string>
#include <vector>

#include "draw.h"
#include "mottle.h"
#include "raster.h"

namespace artgen {

struct Named {
    std::string name;
    Image image;
};

struct StoneColours {
    Rgb face;
    Rgb light;
    Rgb dark;
};

inline constexpr StoneColours orangeStone{{255, 181, 41}, {247, 222, 156}, {255, 123, 0}};
inline constexpr StoneColours redStone{{255, 41, 16}, {247, 123, 115}, {165, 0, 0}};
inline constexpr StoneColours blueStone{{24, 66, 255}, {0, 140, 239}, {0, 24, 189}};

// The heavy condensed type of every word, digit and the logo, and a lighter cut of the same family
// for small lettering.
struct Type {
    std::string heavy;
    std::string bold;
};

Image emptyStone();
Image stone(const StoneColours& colours);
Image skullStone(const StoneColours& colours);
// A skull stone redrawn for 16 pixels, the source of the small icons.
Image smallSkullStone(const StoneColours& colours);
// The program's icon at size x size pixels.
Image icon(int size);
// The web page's icon at size x size pixels; a maskable one keeps to the launcher's safe circle.
Image pageIcon(int size, bool maskable);

Image digit(char digit, const Type& type, Random& random);
enum class Symbol { none, triangle, bars, question, letterI, cross };
Image word(std::string_view text, Symbol symbol, const Type& type, Random& random);
Image greyed(const Image& active);
Image gradient(Random& random);
Image logo(const Type& type, Random& random);
Image keyPicture(const Type& type);
Image closePicture();

Image contactSheet(const std::vector<Named>& pictures, const Type& type);

}  // namespace artgen
