// The embedded fonts hold only the characters the game can show: every text its windows show
// must be among them, or it would be drawn as empty boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "drawing/text.h"
#include "program.h"

namespace {

// The code points of UTF-8 text; nothing when it is not well-formed.
std::optional<std::vector<char32_t>> codePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// SDL2_ttf started for the test's own look at the fonts (counted: the forms layer's start of it
// is not disturbed).
struct FontRenderer {
    FontRenderer() { EXPECT_EQ(TTF_Init(), 0) << SDL_GetError(); }
    ~FontRenderer() { TTF_Quit(); }
    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;
};

void addControlTexts(const forms::Control& control, std::vector<std::string>& texts) {
    if (const auto* label = dynamic_cast<const forms::Label*>(&control)) {
        texts.push_back(label->caption());
    } else if (const auto* memo = dynamic_cast<const forms::Memo*>(&control)) {
        texts.insert(texts.end(), memo->lines().begin(), memo->lines().end());
    } else if (const auto* panel = dynamic_cast<const forms::Panel*>(&control)) {
        for (const auto* child : panel->children())
            addControlTexts(*child, texts);
    }
}

// What a window shows as text: its caption, its labels, its memos' lines.
std::vector<std::string> textsOf(const forms::Form& form) {
    std::vector<std::string> texts{form.caption()};
    for (const auto* control : form.topLevel())
        addControlTexts(*control, texts);
    return texts;
}

// The five windows, the texts they show from the start, and the ones that come with play:
// the main window's questions and the score in the game-over box.
class WindowTexts : public ::testing::Test, protected ProgramWindows {
  protected:
    std::vector<std::string> texts;
    std::vector<const forms::Form*> opened;  // the boxes whose texts were read while shown

    void SetUp() override {
        for (const forms::Form* form :
             std::initializer_list<const forms::Form*>{&form1, &form2, &form3, &form4, &form5})
            add(textsOf(*form));
        form1.show();
        app.flush();
        forms::Timer reader(app, "reader", 10);
        reader.onTimer = [this] {
            forms::Form* box = app.activeForm();
            if (!box || !box->modal()) return;
            opened.push_back(box);
            add(textsOf(*box));
            box->setModalResult(forms::ModalResult::cancel);
        };
        reader.setEnabled(true);
        form1.imexitClick();
        form1.game.score = -1234567890;  // a minus and every digit
        form4.showModal();
        form1.Image1Click();
        form1.Image1Click();
    }

    void add(const std::vector<std::string>& more) {
        texts.insert(texts.end(), more.begin(), more.end());
    }
};

TEST_F(WindowTexts, HaveEveryCharacterInTheEmbeddedFonts) {
    // The play reached every box with a text of its moment.
    ASSERT_EQ(opened, (std::vector<const forms::Form*>{&form5, &form4, &form5}));
    ASSERT_NE(std::find(texts.begin(), texts.end(), "-1234567890"), texts.end());
    const FontRenderer renderer;
    for (const char* stem : {"MorbelaSans-Regular", "MorbelaSans-Bold"}) {
        const auto bytes = forms::embeddedFont(stem);
        ASSERT_FALSE(bytes.empty()) << stem;
        const std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
            TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 16),
            TTF_CloseFont);
        ASSERT_NE(font, nullptr) << stem << ": " << SDL_GetError();
        for (const auto& text : texts) {
            const auto points = codePoints(text);
            ASSERT_TRUE(points) << "not UTF-8: " << text;
            for (const char32_t point : *points) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
                EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), point))
                    << stem << " lacks " << code << " of \"" << text << "\"";
            }
        }
    }
}

}  // namespace
