/*
 * Measures, wraps and draws UTF-8 text with SDL_ttf. wrapText cuts the text at newlines and hands
 * each part to wrapParagraph, which fills lines by asking textWidth; renderText turns one string
 * into a surface the caller owns.
 */
#include "text.h"

namespace forms {

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    // An empty text and a failed measurement both count as width 0.
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

namespace {

std::vector<std::string> wrapParagraph(TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t wordEnd = std::min(text.find(' ', pos), text.size());
        const std::size_t next = std::min(text.find_first_not_of(' ', wordEnd), text.size());
        const std::string word = text.substr(pos, wordEnd - pos);
        const std::string blanks = text.substr(wordEnd, next - wordEnd);
        // The blanks after the word are not measured, so they alone never force a break. An empty
        // line takes its word however wide it is, which also keeps empty lines from being pushed
        // here.
        if (!line.empty() && textWidth(font, line + word) > width) {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        }
        line += word + blanks;
        pos = next;
    }
    // Runs for an empty paragraph too, so a blank line in the text stays a line.
    lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const auto part = wrapParagraph(font, text.substr(start, end - start), width);
        lines.insert(lines.end(), part.begin(), part.end());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

SurfacePtr renderText(TTF_Font* font, const std::string& text, Color color, bool underline) {
    if (text.empty()) return nullptr;
    // The style stays set on the font after the call, so normal has to be set as well.
    TTF_SetFontStyle(font, underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
    const SDL_Color c{redOf(color), greenOf(color), blueOf(color), 255};
    return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), c));
}

}  // namespace forms
