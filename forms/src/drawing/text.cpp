/*
 * Measures, wraps and renders text through the function table that desktop::loadTextLibrary()
 * returns, so no font function is called directly here. Typefaces starts the library, opens a font
 * the first time get() is asked for its weight, underline and height, and keeps it until its
 * destructor closes all of them. Typeface then works on one such open font.
 */
#include "drawing/text.h"

#include "desktop/desktop.h"
#include "forms/startuperror.h"

namespace forms {

void TextLibrary::Unload::operator()(void* handle) const {
    SDL_UnloadObject(handle);
}

int Typeface::lineHeight() const {
    return lib_->fontHeight(font_);
}

// Empty text and a failed measurement both count as width 0.
int Typeface::textWidth(const std::string& text) const {
    int w = 0;
    int h = 0;
    if (text.empty() || lib_->sizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> Typeface::wrapParagraph(const std::string& text, int width) const {
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t wordEnd = std::min(text.find(' ', pos), text.size());
        const std::size_t next = std::min(text.find_first_not_of(' ', wordEnd), text.size());
        const std::string word = text.substr(pos, wordEnd - pos);
        const std::string blanks = text.substr(wordEnd, next - wordEnd);
        // Blanks after the word are not measured, so they never force a break. A word wider than
        // the limit stays whole on its own line. If five characters fit, "aa bb  cc" becomes "aa
        // bb" and "cc".
        if (!line.empty() && textWidth(line + word) > width) {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        }
        line += word + blanks;
        pos = next;
    }
    // Runs even for empty text, so a blank paragraph still yields one line: wrap() turns "a\n\nb"
    // into three.
    lines.push_back(line);
    return lines;
}

std::vector<std::string> Typeface::wrap(const std::string& text, int width) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const auto part = wrapParagraph(text.substr(start, end - start), width);
        lines.insert(lines.end(), part.begin(), part.end());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

SurfacePtr Typeface::render(const std::string& text, Color color, bool underline) const {
    if (text.empty()) return nullptr;
    // The style stays with the font between calls, so it is set both ways; otherwise one
    // underlined text would underline the next.
    lib_->setFontStyle(font_, underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
    const SDL_Color c{redOf(color), greenOf(color), blueOf(color), 255};
    return SurfacePtr(lib_->renderBlended(font_, text.c_str(), c));
}

Typefaces::Typefaces() : lib_(desktop::loadTextLibrary()) {
    // A throw here skips the destructor, so quit() is not called after a failed init().
    if (lib_.init() != 0)
        throw StartupError(std::string("cannot start the font renderer: ") + SDL_GetError());
}

Typefaces::~Typefaces() {
    // Fonts must be closed before quit() shuts down the library they belong to.
    for (auto& [key, typeface] : opened_)
        lib_.closeFont(typeface.font_);
    lib_.quit();
}

const Typeface& Typefaces::get(const Font& f) {
    const auto key = std::make_tuple(f.bold, f.underline, f.height);
    if (auto it = opened_.find(key); it != opened_.end()) return it->second;
    TTF_Font* font = lib_.openFont(f.bold ? "MorbelaSans-Bold" : "MorbelaSans-Regular", f.height);
    // Thrown before anything is stored, so a later call tries to open the font again.
    if (!font) throw StartupError(std::string("cannot load the embedded font: ") + SDL_GetError());
    lib_.setFontStyle(font, f.underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
    return opened_.try_emplace(key, lib_, font).first->second;
}

}  // namespace forms
