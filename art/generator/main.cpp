// Draws every picture of the game into a folder, the same bytes on every run.
// usage: art_generator <output-folder> <font-folder>
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "art/art.h"
#include "pictures.h"

namespace {

using namespace artgen;

constexpr const char* heavyFont = "NotoSans-CondensedBlack.ttf";
constexpr const char* boldFont = "NotoSans-CondensedExtraBold.ttf";
// Only used in the message about a missing font, to tell the user what to install.
constexpr const char* fontPackage = "fonts-noto-extra";

// Every picture has its own seed, so redrawing one leaves the others as they are.
std::uint32_t seedOf(std::string_view name) {
    // The 32-bit type wraps on overflow and the cast removes the sign of char, so a name gives the
    // same seed on every platform.
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Starts a fresh random sequence for each call, so a picture does not depend on which ones were
// drawn before it. Greyed names have no branch here and must go through activeFace.
Image draw(std::string_view name, const Type& type) {
    Random random(seedOf(name));
    if (name == "i0") return emptyStone();
    if (name == "i1") return stone(orangeStone);
    if (name == "i2") return stone(redStone);
    if (name == "i3") return stone(blueStone);
    if (name == "i5") return skullStone(orangeStone);
    if (name == "i6") return skullStone(redStone);
    if (name == "i7") return skullStone(blueStone);
    // Passes on the digit as a character: "z7" draws '7'.
    if (name.size() == 2 && name[0] == 'z') return digit(name[1], type, random);
    if (name == "Image1") return word("Play", Symbol::triangle, type, random);
    if (name == "Image5") return word("Level", Symbol::none, type, random);
    if (name == "Image7") return word("Lines", Symbol::none, type, random);
    if (name == "Image6") return word("Blocks", Symbol::none, type, random);
    if (name == "Image8") return word("Score", Symbol::none, type, random);
    if (name == "Image10") return word("Next", Symbol::none, type, random);
    if (name == "p1") return word("Pause", Symbol::bars, type, random);
    if (name == "h1") return word("Help", Symbol::question, type, random);
    if (name == "n1") return word("Info", Symbol::letterI, type, random);
    if (name == "e1") return word("Exit", Symbol::cross, type, random);
    if (name == "Image2") return logo(type, random);
    if (name == "Image3") return gradient(random);
    if (name == "keys") return keyPicture(type);
    if (name == "close") return closePicture();
    // Reached when a name is added to art::pictures without a branch above.
    throw std::logic_error("no drawing for " + std::string(name));
}

// The greyed faces are made from the active faces, never drawn on their own.
const Image& activeFace(const std::vector<Named>& done, std::string_view greyedName) {
    // Swaps the final digit, so "p2" looks for "p1". The reference returned points into done and
    // is valid only until the vector next grows.
    const std::string active = std::string(1, greyedName[0]) + "1";
    for (const auto& picture : done) {
        if (picture.name == active) return picture.image;
    }
    throw std::logic_error("greyed face before its active face: " + std::string(greyedName));
}

// Lists the names one by one because the ending proves nothing: "i2", "z2" and "Image2" also end
// in 2 but are drawn directly.
bool isGreyed(std::string_view name) {
    return name == "p2" || name == "h2" || name == "n2" || name == "e2";
}

// Checks for the file before any drawing, so a missing font is reported with the package to
// install.
std::string required(const std::filesystem::path& folder, const char* file) {
    const auto path = folder / file;
    if (!std::filesystem::exists(path)) {
        throw std::runtime_error("the font " + path.string() + " is missing (Debian package " +
                                 fontPackage + ")");
    }
    return path.string();
}

}  // namespace

// Returns 2 for wrong usage, 1 when anything throws and 0 on success. A failure midway leaves the
// pictures saved so far in the folder.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output-folder> <font-folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        // Both fonts are looked up before the output folder is created, so a missing one leaves no
        // empty folder behind.
        const Type type{required(argv[2], heavyFont), required(argv[2], boldFont)};
        if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
        std::filesystem::create_directories(out);

        // Keeps each finished picture, both as the source for greyed faces and for the contact
        // sheet.
        std::vector<Named> done;
        for (const auto& picture : art::pictures) {
            const std::string name(picture.name);
            // Follows the table's order, so each active face must stand before its greyed one
            // there; "p1" comes before "p2".
            Image image = isGreyed(name) ? greyed(activeFace(done, name)) : draw(name, type);
            // Keeps the drawings in step with the sizes in the table, which the table promises to
            // match those of the PNGs.
            if (image.width() != picture.width || image.height() != picture.height) {
                throw std::logic_error(name + " came out at the wrong size");
            }
            image.save((out / (name + ".png")).string());
            // The image is moved away here, so it has to be checked and saved first.
            done.push_back({name, std::move(image)});
        }
        // Needs the font library, so it must run before TTF_Quit.
        contactSheet(done, type).save((out / "contact-sheet.png").string());
        for (const auto& picture : art::icons) {
            // Icons are square, so the width alone selects the drawing.
            const Image image = icon(picture.width);
            if (image.width() != picture.width || image.height() != picture.height) {
                throw std::logic_error(std::string(picture.name) + " came out at the wrong size");
            }
            image.save((out / (std::string(picture.name) + ".png")).string());
        }
        for (const auto& picture : art::pageIcons) {
            // The name's ending decides, since "page512" and "page512maskable" have the same size.
            const bool maskable = std::string_view(picture.name).ends_with("maskable");
            const Image image = pageIcon(picture.width, maskable);
            image.save((out / (std::string(picture.name) + ".png")).string());
        }
        TTF_Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art_generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
