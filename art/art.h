// Every picture of the game, decoded from its PNG at build time and embedded into the binary.
#pragma once

#include <array>
#include <string_view>

#include "forms/pixels.h"

namespace art {

// The pixels of the picture with this name ("i1", "z7", "Image2", "keys", "icon64", ...), or
// no pixels when there is no such picture.
forms::Pixels pixels(std::string_view name);

struct Picture {
    std::string_view name;
    int width;
    int height;
};

inline constexpr int stoneSize = 25;
inline constexpr int glyphWidth = 15;
inline constexpr int glyphHeight = 25;
inline constexpr int wordWidth = 112;
inline constexpr int wordHeight = 42;

// Every picture with the size its PNG has.
inline constexpr std::array pictures{
    Picture{"i0", stoneSize, stoneSize},
    Picture{"i1", stoneSize, stoneSize},
    Picture{"i2", stoneSize, stoneSize},
    Picture{"i3", stoneSize, stoneSize},
    Picture{"i5", stoneSize, stoneSize},
    Picture{"i6", stoneSize, stoneSize},
    Picture{"i7", stoneSize, stoneSize},
    Picture{"z0", glyphWidth, glyphHeight},
    Picture{"z1", glyphWidth, glyphHeight},
    Picture{"z2", glyphWidth, glyphHeight},
    Picture{"z3", glyphWidth, glyphHeight},
    Picture{"z4", glyphWidth, glyphHeight},
    Picture{"z5", glyphWidth, glyphHeight},
    Picture{"z6", glyphWidth, glyphHeight},
    Picture{"z7", glyphWidth, glyphHeight},
    Picture{"z8", glyphWidth, glyphHeight},
    Picture{"z9", glyphWidth, glyphHeight},
    Picture{"Image1", wordWidth, wordHeight},
    Picture{"Image5", wordWidth, wordHeight},
    Picture{"Image7", wordWidth, wordHeight},
    Picture{"Image6", wordWidth, wordHeight},
    Picture{"Image8", wordWidth, wordHeight},
    Picture{"Image10", wordWidth, wordHeight},
    Picture{"p1", wordWidth, wordHeight},
    Picture{"h1", wordWidth, wordHeight},
    Picture{"n1", wordWidth, wordHeight},
    Picture{"e1", wordWidth, wordHeight},
    Picture{"p2", wordWidth, wordHeight},
    Picture{"h2", wordWidth, wordHeight},
    Picture{"n2", wordWidth, wordHeight},
    Picture{"e2", wordWidth, wordHeight},
    Picture{"Image2", 113, 135},
    Picture{"Image3", 83, 33},
    Picture{"keys", 244, 216},
    Picture{"close", 17, 17},
};

// The program's icon: a red skull stone, square, at every size desktops look for. The files lie
// beside the pictures for installing; only the window's size is embedded.
inline constexpr std::array icons{
    Picture{"icon16", 16, 16}, Picture{"icon32", 32, 32},    Picture{"icon48", 48, 48},
    Picture{"icon64", 64, 64}, Picture{"icon128", 128, 128}, Picture{"icon256", 256, 256},
};
inline constexpr std::string_view windowIcon = "icon64";

// The web page's icons, for a phone's home screen: two for any use, and a maskable one whose
// picture keeps inside the circle a launcher may cut it to. Only the page carries them.
inline constexpr std::array pageIcons{
    Picture{"page192", 192, 192},
    Picture{"page512", 512, 512},
    Picture{"page512maskable", 512, 512},
};

// The size of the named picture, or nullptr when there is no such picture.
constexpr const Picture* find(std::string_view name) {
    for (const auto& picture : pictures) {
        if (picture.name == name) return &picture;
    }
    return nullptr;
}

}  // namespace art
