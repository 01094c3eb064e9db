// Decodes PNG pictures at build time and writes a C++ source holding their pixels, ready to
// draw, and one lookup function; the program then needs no image decoder.
// usage: morbela_pixels <out.cpp> <header> <qualified::Type> <qualified::function> <png>...
// The function is declared in <header> as
//   Type function(std::string_view fileStem);
// where Type is an aggregate {int width; int height; std::span<const std::uint32_t> words;}.
// Pixels run row by row, top to bottom, one word 0x00RRGGBB each: SDL_PIXELFORMAT_RGB888
// exactly as SDL converts the decoded picture. Pictures must be opaque.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "qualified.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Size {
    int width = 0;
    int height = 0;
};

// Writes the picture's pixels as an array; an empty size when the file is no opaque PNG.
Size writeArray(std::ofstream& out, const std::filesystem::path& file, std::size_t index) {
    const Surface decoded(IMG_Load(file.string().c_str()), &SDL_FreeSurface);
    if (!decoded) {
        std::fprintf(stderr, "morbela_pixels: cannot decode %s: %s\n", file.string().c_str(),
                     IMG_GetError());
        return {};
    }
    if (SDL_ISPIXELFORMAT_ALPHA(decoded->format->format) || decoded->format->palette) {
        std::fprintf(stderr,
                     "morbela_pixels: %s has transparency or a palette; only opaque true-colour "
                     "pictures are embedded\n",
                     file.string().c_str());
        return {};
    }
    const Surface rgb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGB888, 0),
                      &SDL_FreeSurface);
    if (!rgb) {
        std::fprintf(stderr, "morbela_pixels: cannot convert %s: %s\n", file.string().c_str(),
                     SDL_GetError());
        return {};
    }
    out << "const std::uint32_t pixels" << index << "[] = {";
    char word[16];
    int n = 0;
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x, ++n) {
            std::snprintf(word, sizeof word, "0x%06x,", static_cast<unsigned>(row[x]));
            out << (n % 12 == 0 ? "\n" : "") << word;
        }
    }
    out << "\n};\n";
    return {rgb->w, rgb->h};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s <out.cpp> <header> <qualified::Type> <qualified::function> "
                     "<png>...\n",
                     argv[0]);
        return 2;
    }
    const std::string header = argv[2];
    const std::string type = argv[3];
    const std::string function = argv[4];
    std::ofstream out(argv[1], std::ios::trunc);
    out << "// Generated at build time; do not edit.\n"
           "#include <cstdint>\n#include <span>\n#include <string_view>\n\n#include \""
        << header << "\"\n\nnamespace {\n";
    std::string lookups;
    for (int i = 5; i < argc; ++i) {
        const auto index = static_cast<std::size_t>(i - 5);
        const Size size = writeArray(out, argv[i], index);
        if (size.width == 0) return 1;
        const auto stem = std::filesystem::path(argv[i]).stem().string();
        lookups += "    if (name == \"" + stem + "\") return {" + std::to_string(size.width) +
                   ", " + std::to_string(size.height) + ", pixels" + std::to_string(index) + "};\n";
    }
    out << "}  // namespace\n\n";
    const auto ns = namespaceOf(function);
    if (!ns.empty()) out << "namespace " << ns << " {\n";
    out << "::" << type << " " << unqualified(function) << "(std::string_view name) {\n"
        << lookups << "    return {};\n}\n";
    if (!ns.empty()) out << "}  // namespace " << ns << "\n";
    return out ? 0 : 1;
}
