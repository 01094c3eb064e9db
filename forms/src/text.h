#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "forms/color.h"

namespace forms {

// The embedded font files, by file stem ("LiberationSans-Bold").
std::span<const unsigned char> embeddedFont(std::string_view stem);

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

int textWidth(TTF_Font* font, const std::string& text);
// Greedy word wrap within width pixels; blanks at a break vanish, a word wider than the
// width stands alone on its line.
std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int width);
// Anti-aliased text with alpha; null for an empty text.
SurfacePtr renderText(TTF_Font* font, const std::string& text, Color color, bool underline);

}  // namespace forms
