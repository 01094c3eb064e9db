#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "desktop/textlibrary.h"
#include "forms/color.h"
#include "forms/font.h"
#include "surfaces/surfaces.h"

namespace forms {

// One opened font: measures and draws text.
class Typeface {
  public:
    Typeface(const TextLibrary& lib, TTF_Font* font) : lib_(&lib), font_(font) {}

    int lineHeight() const;
    int textWidth(const std::string& text) const;
    // Greedy word wrap within width pixels; blanks at a break vanish, a word wider than the
    // width stands alone on its line.
    std::vector<std::string> wrap(const std::string& text, int width) const;
    // Anti-aliased text with alpha; null for an empty text.
    SurfacePtr render(const std::string& text, Color color, bool underline) const;

  private:
    friend class Typefaces;
    std::vector<std::string> wrapParagraph(const std::string& text, int width) const;

    const TextLibrary* lib_;
    TTF_Font* font_;
};

// The font renderer, started when made, and every font opened so far.
class Typefaces {
  public:
    Typefaces();  // throws StartupError when the renderer cannot be loaded or started
    ~Typefaces();
    Typefaces(const Typefaces&) = delete;
    Typefaces& operator=(const Typefaces&) = delete;

    // Opened on first use; throws StartupError when the embedded font cannot be read.
    const Typeface& get(const Font& f);

  private:
    TextLibrary lib_;
    std::map<std::tuple<bool, bool, int>, Typeface> opened_;
};

}  // namespace forms
