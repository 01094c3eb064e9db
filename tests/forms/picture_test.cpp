/*
 * Checks how picture controls paint, stretch, let a colour show through, load and copy, by giving
 * them small generated bitmaps and reading pixels back from the form or from a canvas. A typical
 * test adds pictures to a form, loads them, calls showAndPaint and then probes points chosen on
 * either side of an edge. After drawing into a picture that is already shown,
 * app.processPendingEvents() comes before the form's pixels are read. Reads from a picture's own
 * canvas need no paint.
 */
#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "support.h"

using forms::Color;
using forms::rgb;

namespace {

using PictureTest = FormsTest;

constexpr Color red = rgb(255, 0, 0);
constexpr Color blue = rgb(0, 0, 255);

// Ignores the coordinates it is called with, so every pixel gets c.
TestPicture solid(int w, int h, Color c) {
    return picture(w, h, [c](int, int) { return c; });
}

struct OrderCase {
    bool redFirst;
    Color onTop;
};

class PaintOrderTest : public FormsTest, public ::testing::WithParamInterface<OrderCase> {};

// The squares cover 0 to 9 and 5 to 14 on both axes. Point 7,7 lies in both and shows the order;
// 2,2 and 12,12 lie in one each, and 20,2 in neither.
TEST_P(PaintOrderTest, LaterPictureLiesOnTop) {
    forms::Form form(app, options(30, 30));
    const auto add = [&](const char* name, Color c, forms::Bounds b) {
        form.add<forms::Picture>(name, b).load(solid(10, 10, c));
    };
    if (GetParam().redFirst) {
        add("a", red, {0, 0, 10, 10});
        add("b", blue, {5, 5, 10, 10});
    } else {
        add("b", blue, {5, 5, 10, 10});
        add("a", red, {0, 0, 10, 10});
    }
    showAndPaint(app, form);
    EXPECT_EQ(form.pixel(7, 7), GetParam().onTop);
    EXPECT_EQ(form.pixel(2, 2), red);
    EXPECT_EQ(form.pixel(12, 12), blue);
    EXPECT_EQ(form.pixel(20, 2), forms::black);
}

INSTANTIATE_TEST_SUITE_P(Picture, PaintOrderTest,
                         ::testing::Values(OrderCase{true, blue}, OrderCase{false, red}));

TEST_F(PictureTest, StretchWidens83PixelsTo85WithEverySourceColumnKept) {
    forms::Form form(app, options(100, 40));
    auto& gradient = form.add<forms::Picture>("Image3", {0, 0, 85, 33});
    gradient.setStretch(true);
    // Each pixel carries its source column in red and its source row in green, so a painted pixel
    // tells where it came from. Both stay below 256.
    gradient.load(picture(83, 33, [](int x, int y) { return rgb(x, y, 100); }));
    showAndPaint(app, form);

    std::set<int> columns;
    // Starts one before column 0, so the first painted column can only pass as source column 0.
    int previous = -1;
    int doubled = 0;
    for (int x = 0; x < 85; ++x) {
        const Color c = form.pixel(x, 10);
        ASSERT_EQ(forms::greenOf(c), 10);
        const int source = forms::redOf(c);
        // A step of 0 repeats a column and a step of 1 moves on; a larger step would have dropped
        // one, and a negative one would have reversed the order.
        ASSERT_TRUE(source == previous || source == previous + 1) << "column " << x;
        doubled += source == previous;
        columns.insert(source);
        previous = source;
    }
    EXPECT_EQ(columns.size(), 83u);
    // 85 painted columns less 83 source columns leaves two repeats.
    EXPECT_EQ(doubled, 2);
    EXPECT_EQ(forms::greenOf(form.pixel(40, 32)), 32);
    // Column 85 and row 33 are the first ones outside the control, so the stretch must not spill
    // over.
    EXPECT_EQ(form.pixel(85, 10), forms::black);
    EXPECT_EQ(form.pixel(40, 33), forms::black);
}

struct TransparentCase {
    bool transparent;
    bool stretch;
    Color atCorner;
};

class TransparentTest : public FormsTest, public ::testing::WithParamInterface<TransparentCase> {};

// A grey disc-like block on white; the white is the bottom-left colour.
TEST_P(TransparentTest, BottomLeftColourLetsTheFormShowThrough) {
    // The block fills source pixels 4 to 12. Form point 15,15 is the control's 10,10 and meets
    // grey stretched or not. Point 6,23 is the control's 1,18, which lies below an unstretched
    // 17-pixel picture, so an opaque, unstretched case would be white at 5,5 but black there and
    // could not be described by one atCorner.
    const auto c = GetParam();
    const Color grey = rgb(64, 64, 64);
    forms::Form form(app, options(30, 30));
    auto& close = form.add<forms::Picture>("close", {5, 5, 20, 20});
    close.setStretch(c.stretch);
    close.setTransparent(c.transparent);
    close.load(picture(17, 17, [&](int x, int y) {
        return x >= 4 && x < 13 && y >= 4 && y < 13 ? grey : forms::white;
    }));
    showAndPaint(app, form);
    EXPECT_EQ(form.pixel(5, 5), c.atCorner);
    EXPECT_EQ(form.pixel(6, 23), c.atCorner);
    EXPECT_EQ(form.pixel(15, 15), grey);
}

INSTANTIATE_TEST_SUITE_P(Picture, TransparentTest,
                         ::testing::Values(TransparentCase{true, true, forms::black},
                                           TransparentCase{true, false, forms::black},
                                           TransparentCase{false, true, forms::white}));

TEST_F(PictureTest, EmptyPictureDrawsNothingOverWhatLiesBeneath) {
    forms::Form form(app, options(30, 30, rgb(1, 2, 3)));
    form.add<forms::Picture>("under", {0, 0, 10, 10}).load(solid(10, 10, red));
    auto& empty = form.add<forms::Picture>("empty", {0, 0, 20, 20});
    showAndPaint(app, form);
    EXPECT_FALSE(empty.hasBitmap());
    EXPECT_EQ(form.pixel(4, 4), red);
    // Covered by the empty picture alone, so a background filled in by it would show here.
    EXPECT_EQ(form.pixel(15, 15), rgb(1, 2, 3));
}

TEST_F(PictureTest, DrawingIntoAnEmptyPictureGivesItABitmapThatKeepsTheDrawing) {
    forms::Form form(app, options(60, 40));
    auto& glyph = form.add<forms::Picture>("z1", {0, 0, 15, 25});
    // Hidden from the form, yet its bitmap still serves as the source of the copies below.
    glyph.setVisible(false);
    glyph.load(solid(15, 25, blue));
    auto& counter = form.add<forms::Picture>("an1", {10, 5, 45, 25});
    showAndPaint(app, form);

    // Three copies, 15 wide, fill the 45-pixel control exactly. These rectangles give right and
    // bottom edges, exclusive, whereas the bounds passed to add give width and height: the last
    // copy spans 30 to 45.
    for (int k = 0; k < 3; ++k)
        counter.canvas().copyRect({k * 15, 0, k * 15 + 15, 25}, glyph.bitmapCanvas(),
                                  {0, 0, 15, 25});
    app.processPendingEvents();
    // Nothing was loaded, so the new bitmap takes its size from the control.
    EXPECT_EQ(counter.pictureWidth(), 45);
    EXPECT_EQ(counter.pictureHeight(), 25);
    EXPECT_EQ(form.pixel(10, 5), blue);
    EXPECT_EQ(form.pixel(54, 29), blue);

    // Whole repaints come from the picture's own bitmap.
    form.hide();
    showAndPaint(app, form);
    EXPECT_EQ(form.pixel(54, 29), blue);
    EXPECT_EQ(form.pixel(55, 29), forms::black);
}

TEST_F(PictureTest, AssignedPictureIsACopyWithAutoSize) {
    forms::Form form(app, options(200, 200));
    auto& logo = form.add<forms::Picture>("Image2", {0, 0, 112, 135});
    // One pixel wider than its own control, so the width of 113 expected of the copy can only come
    // from the bitmap and not from logo's bounds.
    logo.load(solid(113, 135, red));
    auto& copy = form.add<forms::Picture>("Image1", {0, 0, 10, 10});
    copy.setAutoSize(true);
    copy.assign(logo);
    EXPECT_EQ(copy.width(), 113);
    EXPECT_EQ(copy.height(), 135);
    copy.canvas().brush.color = blue;
    copy.canvas().fillRect({0, 0, 5, 5});
    // Still red after the copy was painted blue, so the two do not share pixels.
    EXPECT_EQ(logo.canvas().pixel(0, 0), red);
    EXPECT_EQ(copy.canvas().pixel(0, 0), blue);
}

struct LoadCase {
    std::string name;
    forms::Pixels pixels;
    bool taken;
};

const std::uint32_t fourRed[4]{0xff0000, 0xff0000, 0xff0000, 0xff0000};

class LoadTest : public FormsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, TakesOnlyWholePixelsAndOtherwiseKeepsTheOldBitmap) {
    forms::Form form(app, options(10, 10));
    // Both ways of loading must accept and refuse the same input. The blue 3 × 3 bitmap loaded
    // first makes a refusal visible: width 3 and blue remain, whereas success gives width 2 and
    // red.
    for (bool embedded : {false, true}) {
        auto& pic = form.add<forms::Picture>(embedded ? "embedded" : "copied", {0, 0, 5, 5});
        pic.load(solid(3, 3, blue));
        const auto& p = GetParam().pixels;
        EXPECT_EQ(embedded ? pic.loadEmbedded(p) : pic.load(p), GetParam().taken);
        EXPECT_EQ(pic.pictureWidth(), GetParam().taken ? 2 : 3);
        EXPECT_EQ(pic.canvas().pixel(0, 0), GetParam().taken ? red : blue);
    }
}

// Width times height must equal the number of words: 2 × 2 takes all four, while three words are
// too few and 1 × 2 leaves two over. For -2 × -2 the product is again 4, so the sign needs a check
// of its own.
INSTANTIATE_TEST_SUITE_P(
    Picture, LoadTest,
    ::testing::Values(LoadCase{"Whole", {2, 2, fourRed}, true}, LoadCase{"NoPixels", {}, false},
                      LoadCase{"TooFewWords", {2, 2, std::span(fourRed, 3)}, false},
                      LoadCase{"TooManyWords", {1, 2, fourRed}, false},
                      LoadCase{"NegativeSize", {-2, -2, fourRed}, false}),
    [](const auto& info) { return info.param.name; });

// The program's embedded pictures are read-only: drawing must leave them as they are.
TEST_F(PictureTest, DrawingIntoEmbeddedPixelsDrawsIntoACopy) {
    static const std::uint32_t embedded[6]{0xff0000, 0xff0000, 0xff0000,
                                           0xff0000, 0xff0000, 0xff0000};
    forms::Form form(app, options(20, 20));
    auto& first = form.add<forms::Picture>("first", {0, 0, 3, 2});
    ASSERT_TRUE(first.loadEmbedded({3, 2, embedded}));
    auto& second = form.add<forms::Picture>("second", {10, 0, 3, 2});
    second.assign(first);
    showAndPaint(app, form);
    EXPECT_EQ(form.pixel(12, 1), red);

    // Draws into the picture that loaded the words and into the one assigned from it, since either
    // could still refer to them.
    for (auto* pic : {&first, &second}) {
        pic->canvas().brush.color = blue;
        pic->canvas().fillRect({0, 0, 1, 1});
    }
    app.processPendingEvents();
    EXPECT_EQ(form.pixel(0, 0), blue);
    EXPECT_EQ(form.pixel(10, 0), blue);
    // The second picture's pixel 2,1, outside the 1 × 1 fill: the copy made for drawing has to
    // bring the old pixels along.
    EXPECT_EQ(form.pixel(12, 1), red);
    for (std::uint32_t word : embedded)
        EXPECT_EQ(word, 0xff0000u);
}

}  // namespace
