/*
 * Checks the size a label gives itself and the pixels it paints. Sizes are compared with
 * measured(), which asks SDL_ttf about the Liberation Sans files directly, so the tests need those
 * fonts installed at that path. The painting tests show a form and then read its pixels back,
 * telling text, label ground and form ground apart by colour.
 */
#include <string>

#include <SDL_ttf.h>

#include "support.h"

using forms::Color;
using forms::rgb;

namespace {

using LabelTest = FormsTest;

constexpr Color blue = rgb(0, 0, 255);
constexpr Color lightOrange = rgb(255, 151, 64);

// What the installed font file itself measures, opened apart from the forms layer.
std::pair<int, int> measured(const std::string& text, int px, bool bold) {
    const std::string file = std::string("/usr/share/fonts/truetype/liberation2/LiberationSans-") +
                             (bold ? "Bold" : "Regular") + ".ttf";
    TTF_Init();  // counted: the forms layer's own start of the renderer is not disturbed
    // At 72 dots per inch a point is one pixel, so px is the font size in pixels.
    TTF_Font* font = TTF_OpenFontDPI(file.c_str(), px, 72, 72);
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    // The font has to be closed before TTF_Quit(), while the library is still running.
    TTF_CloseFont(font);
    TTF_Quit();
    return {w, h};
}

struct SizeCase {
    std::string text;
    int px;
    bool bold;
};

class AutoSizeTest : public FormsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(AutoSizeTest, TakesTheFontsMeasuredTextSize) {
    const auto& c = GetParam();
    forms::Form form(app, options(400, 100));
    // The label starts at 1 × 1, so the expected size can come only from its own measuring.
    auto& label = form.add<forms::Label>("Label1", {8, 8, 1, 1});
    label.setFont({.height = c.px, .bold = c.bold});
    label.setCaption(c.text);
    const auto [w, h] = measured(c.text, c.px, c.bold);
    EXPECT_EQ(label.width(), w);
    EXPECT_EQ(label.height(), h);
}

INSTANTIATE_TEST_SUITE_P(Label, AutoSizeTest,
                         ::testing::Values(SizeCase{"Spiel wirklich beenden?", 19, true},
                                           SizeCase{"Wirklich neues Spiel?", 19, true},
                                           SizeCase{" OK ", 19, false},
                                           SizeCase{" GAME OVER ", 27, true},
                                           SizeCase{"Die Spielidee", 16, true}));

TEST_F(LabelTest, BoldNineteenPixelQuestionMeasures220By22) {
    forms::Form form(app, options(400, 100));
    auto& label = form.add<forms::Label>("Label1", {8, 8, 1, 1});
    label.setFont({.height = 19, .bold = true});
    label.setCaption("Spiel wirklich beenden?");
    // Fixed numbers, unlike the comparison with measured() above, also notice when the font or its
    // renderer starts to measure differently.
    EXPECT_EQ(label.bounds(), (forms::Bounds{8, 8, 220, 22}));
}

struct WrapCase {
    std::string text;
    int width;
};

class WordWrapTest : public FormsTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WordWrapTest, WrapsIntoTwoLinesWithinItsWidth) {
    const auto& c = GetParam();
    forms::Form form(app, options(200, 100));
    auto& label = form.add<forms::Label>("Label5", {20, 10, c.width, 1});
    label.setFont({.height = 13, .bold = true, .color = rgb(192, 192, 192)});
    label.setWordWrap(true);
    label.setCaption(c.text);
    EXPECT_EQ(label.width(), c.width);
    // With word wrap the width stays as given and the height grows by whole lines; two lines are
    // twice the height of the unwrapped text.
    EXPECT_EQ(label.height(), 2 * measured(c.text, 13, true).second);
    showAndPaint(app, form);
    // Text on both lines, none past the width.
    const auto inked = [&](int top, int bottom, int left, int right) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (form.pixel(x, y) != forms::black) return true;
            }
        }
        return false;
    };
    // The label stands at (20,10), so its second line starts at 10 + line. At a width of 97 it
    // covers columns 20 to 116, and everything from 117 to the form's edge at 200 must stay black,
    // on all rows.
    const int line = label.height() / 2;
    EXPECT_TRUE(inked(10, 10 + line, 20, 20 + c.width));
    EXPECT_TRUE(inked(10 + line, 10 + 2 * line, 20, 20 + c.width));
    EXPECT_FALSE(inked(0, 100, 20 + c.width, 200));
}

INSTANTIATE_TEST_SUITE_P(Label, WordWrapTest,
                         ::testing::Values(WrapCase{"Das ist ein Totenkopfstein:", 97},
                                           WrapCase{"Diese Reihe wird sich auflösen:", 112}));

TEST_F(LabelTest, BackgroundColourFillsExactlyTheLabelsBox) {
    forms::Form form(app, options(120, 60, lightOrange));
    auto& ok = form.add<forms::Label>("Label5", {20, 10, 1, 1});
    ok.setFont({.height = 19, .color = lightOrange});
    ok.setColor(blue);
    ok.setCaption(" OK ");
    showAndPaint(app, form);
    const forms::Rect box = ok.formRect();
    // The loops start one pixel outside the box and end one pixel outside it, because right and
    // bottom already name the first column and row beyond it.
    for (int y = box.top - 1; y <= box.bottom; ++y) {
        for (int x = box.left - 1; x <= box.right; ++x) {
            const bool inside = box.contains(x, y);
            // Inside, just the outermost pixels are compared. The text has the same colour as the
            // form, so a pixel further in may rightly be either colour; the spaces around "OK"
            // keep the letters away from the left and right edges.
            const bool edge = inside && (x == box.left || x == box.right - 1 || y == box.top ||
                                         y == box.bottom - 1);
            if (!inside) {
                EXPECT_EQ(form.pixel(x, y), lightOrange) << x << ", " << y;
            } else if (edge) {
                EXPECT_EQ(form.pixel(x, y), blue) << x << ", " << y;
            }
        }
    }
}

// A label measures only when its size is needed; turning auto size off keeps the size the text
// had, as if it had been measured at once.
TEST_F(LabelTest, AutoSizeTurnedOffKeepsTheTextsSize) {
    forms::Form form(app, options(400, 100));
    auto& label = form.add<forms::Label>("Label1", {8, 8, 1, 1});
    label.setFont({.height = 19, .bold = true});
    label.setCaption("Spiel wirklich beenden?");
    // Nothing has asked for the size yet, so the label must measure here, before auto size goes
    // off. Otherwise it would be left at 1 × 1.
    label.setAutoSize(false);
    // The shorter caption must no longer change the size.
    label.setCaption("OK");
    EXPECT_EQ(label.bounds(), (forms::Bounds{8, 8, 220, 22}));
}

TEST_F(LabelTest, MovingAnAutoSizedLabelKeepsItsMeasuredSize) {
    forms::Form form(app, options(400, 100));
    auto& label = form.add<forms::Label>("Label1", {8, 8, 1, 1});
    label.setFont({.height = 19, .bold = true});
    label.setCaption("Spiel wirklich beenden?");
    // The size has not been asked for yet at this point, so moving the label must not fix the 1 ×
    // 1 it was made with.
    label.setLeft(30);
    EXPECT_EQ(label.bounds(), (forms::Bounds{30, 8, 220, 22}));
}

// On a form on the screen a new caption repaints the label at its new size at once.
TEST_F(LabelTest, LongerCaptionOnAShownFormWidensTheBox) {
    forms::Form form(app, options(300, 60, lightOrange));
    auto& label = form.add<forms::Label>("Label1", {20, 10, 1, 1});
    label.setFont({.height = 19, .color = lightOrange});
    label.setColor(blue);
    label.setCaption(" OK ");
    showAndPaint(app, form);
    const int before = label.formRect().right;
    label.setCaption(" OK OK OK ");
    app.processPendingEvents();
    const forms::Rect box = label.formRect();
    // The box must have grown by more than 10 pixels, which puts the blue pixel checked next well
    // outside the old box. It can be blue only if the new area was painted too.
    ASSERT_GT(box.right, before + 10);
    EXPECT_EQ(form.pixel(box.right - 1, box.top), blue);
    EXPECT_EQ(form.pixel(box.right, box.top), lightOrange);
}

TEST_F(LabelTest, UmlautsRenderTheirDots) {
    forms::Form form(app, options(200, 60));
    const forms::Font font{.height = 27, .bold = true, .color = forms::white};
    auto& plain = form.add<forms::Label>("plain", {10, 10, 1, 1});
    plain.setFont(font);
    plain.setCaption("aou");
    auto& umlauts = form.add<forms::Label>("umlauts", {100, 10, 1, 1});
    umlauts.setFont(font);
    umlauts.setCaption("äöü");
    showAndPaint(app, form);
    // An umlaut is as wide as its plain letter. A wider label would hint that the two UTF-8 bytes
    // of each letter were drawn as two characters.
    EXPECT_EQ(umlauts.width(), plain.width());
    // The dots sit above the small letters, where the plain letters leave the ground bare.
    int dots = 0;
    for (int y = 0; y < plain.height(); ++y) {
        bool plainRow = false;
        for (int x = 0; x < plain.width(); ++x)
            plainRow |= form.pixel(10 + x, 10 + y) != forms::black;
        // Rows where the plain letters leave ink are skipped, so what is counted lies above the
        // small letters, where only dots can be. Both labels have the same top and font, so their
        // rows match.
        if (plainRow) continue;
        for (int x = 0; x < umlauts.width(); ++x)
            dots += form.pixel(100 + x, 10 + y) == forms::white;
    }
    // Just fully white pixels were counted, not the softened edges. Three letters have six dots
    // between them, so more than 20 pixels means they were really drawn and are not stray specks.
    EXPECT_GT(dots, 20);
}

}  // namespace
