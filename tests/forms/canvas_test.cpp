/*
 * Pins down which pixels the canvas operations touch: lines, rectangles, fills and copies between
 * canvases. Most tests draw, then compare the form pixel by pixel with a rule worked out
 * separately, so a pixel too many fails like one too few. The last two draw outside a paint
 * handler and count the rectangles pushed to the window, which shows when such drawing reaches the
 * screen.
 */
#include <set>
#include <utility>

#include "support.h"

using forms::Color;
using forms::rgb;

namespace {

using CanvasTest = FormsTest;

constexpr Color lightBlue = rgb(96, 96, 255);
constexpr Color darkBlue = rgb(0, 0, 204);

// The two-pixel raised edge every window paints first.
void paintFrame(forms::Canvas& c, int w, int h) {
    // lineTo leaves out its end point, and the frame depends on that. With w = 195 the first line
    // paints x 0 to 193 and leaves (194, 0) alone.
    c.pen.color = lightBlue;
    c.moveTo(0, 0);
    c.lineTo(w - 1, 0);
    c.moveTo(0, 0);
    c.lineTo(0, h - 1);
    c.moveTo(1, 1);
    c.lineTo(w - 2, 1);
    c.moveTo(1, 1);
    c.lineTo(1, h - 2);
    c.pen.color = darkBlue;
    // The dark lines start at the bottom right and run back, so here the left and top ends stay
    // unpainted. Drawn the other way they would miss the bottom right corner instead.
    c.moveTo(w - 1, h - 1);
    c.lineTo(0, h - 1);
    c.moveTo(w - 1, h - 1);
    c.lineTo(w - 1, 0);
    c.moveTo(w - 2, h - 2);
    c.lineTo(1, h - 2);
    c.moveTo(w - 2, h - 2);
    c.lineTo(w - 2, 1);
}

struct FrameCase {
    int width;
    int height;
    Color background;
};

class FrameTest : public FormsTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTest, LeavesExactlyTheFourNamedCornerPixelsUnpainted) {
    const auto [w, h, background] = GetParam();
    forms::Form form(app, options(w, h, background));
    form.onPaint = [&] { paintFrame(form.canvas(), w, h); };
    showAndPaint(app, form);

    const std::set<std::pair<int, int>> unpainted{{w - 1, 0}, {0, h - 1}, {w - 2, 1}, {1, h - 2}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            if (!edge) continue;
            // Light runs stop one pixel short of the dark sides. The four corners fall outside
            // them and would count as dark, which is why the background is put in for them
            // afterwards.
            const bool light = (y == 0 && x <= w - 2) || (x == 0 && y <= h - 2) ||
                               (y == 1 && x >= 1 && x <= w - 3) || (x == 1 && y >= 1 && y <= h - 3);
            Color expected = light ? lightBlue : darkBlue;
            if (unpainted.contains({x, y})) expected = background;
            ASSERT_EQ(form.pixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
    // The first pixels inside the frame, at opposite corners, show that it is no more than two
    // pixels thick there.
    EXPECT_EQ(form.pixel(2, 2), background);
    EXPECT_EQ(form.pixel(w - 3, h - 3), background);
}

INSTANTIATE_TEST_SUITE_P(Canvas, FrameTest,
                         ::testing::Values(FrameCase{521, 410, forms::black},
                                           FrameCase{195, 187, rgb(255, 151, 64)}));

struct LineCase {
    int x0, y0, x1, y1;
    // The complete set: each pixel of the 8 by 8 form that is not listed must stay black. A line
    // that ends where it starts paints nothing.
    std::set<std::pair<int, int>> painted;
};

class LineTest : public FormsTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, PaintsItsStartAndStopsBeforeItsEnd) {
    const auto& c = GetParam();
    forms::Form form(app, options(8, 8));
    form.onPaint = [&] {
        form.canvas().pen.color = forms::white;
        form.canvas().moveTo(c.x0, c.y0);
        form.canvas().lineTo(c.x1, c.y1);
    };
    showAndPaint(app, form);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(form.pixel(x, y), c.painted.contains({x, y}) ? forms::white : forms::black)
                << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, LineTest,
                         ::testing::Values(LineCase{1, 2, 5, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
                                           LineCase{6, 6, 6, 3, {{6, 6}, {6, 5}, {6, 4}}},
                                           LineCase{0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
                                           LineCase{4, 4, 4, 4, {}}));

TEST_F(CanvasTest, RectangleDrawsItsOutlineInThePenColourOnly) {
    const Color grey = rgb(192, 192, 192);
    forms::Form form(app, options(12, 12, forms::white));
    form.onPaint = [&] {
        form.canvas().pen.color = grey;
        // With the far edges exclusive, the outline runs along columns 2 and 8 and rows 3 and 7.
        form.canvas().rectangle(2, 3, 9, 8);  // right and bottom exclusive
    };
    showAndPaint(app, form);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x < 9 && y >= 3 && y < 8;
            const bool outline = inside && (x == 2 || x == 8 || y == 3 || y == 7);
            EXPECT_EQ(form.pixel(x, y), outline ? grey : forms::white) << "at " << x << ", " << y;
        }
    }
}

TEST_F(CanvasTest, CopyRectCopiesPixelsFromAPictureOntoAPaintBox) {
    forms::Form form(app, options(40, 40));
    auto& source = form.add<forms::Picture>("source", {0, 0, 6, 6});
    // Hidden, so the picture does not paint itself on the form, yet its bitmap can still be copied
    // from.
    source.setVisible(false);
    auto& box = form.add<forms::PaintBox>("box", {10, 20, 12, 12});
    box.setVisible(false);
    source.load(picture(6, 6, [](int x, int y) { return rgb(x * 40, y * 40, 7); }));
    showAndPaint(app, form);

    // Destination first, then the source rectangle, both as left, top, right, bottom. The box
    // stands at (10, 20), so the copy covers form pixels (11, 22) to (14, 25), and its first pixel
    // comes from (2, 1) of the picture, rgb(80, 40, 7).
    box.canvas().copyRect({1, 2, 5, 6}, source.bitmapCanvas(), {2, 1, 6, 5});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(form.pixel(10 + 1 + x, 20 + 2 + y), rgb((x + 2) * 40, (y + 1) * 40, 7));
        }
    }
    // The neighbours just left and right of the copied block must be untouched.
    EXPECT_EQ(form.pixel(10, 22), forms::black);
    EXPECT_EQ(form.pixel(15, 22), forms::black);
}

TEST_F(CanvasTest, HiddenPaintBoxDrawsOntoTheFormClippedToItsBox) {
    forms::Form form(app, options(30, 30));
    auto& box = form.add<forms::PaintBox>("sc", {5, 6, 10, 8});
    box.setVisible(false);
    showAndPaint(app, form);
    // Taken after the first paint, so that only the drawing below is counted.
    const auto pushedBefore = app.pushedRects();

    box.canvas().brush.color = forms::white;
    // Reaches past the box on every side in the box's own coordinates. Clipping must leave x 5 to
    // 14 and y 6 to 13 of the form, pushed as one rectangle.
    box.canvas().fillRect({-5, -5, 50, 50});
    app.processPendingEvents();

    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool inBox = x >= 5 && x < 15 && y >= 6 && y < 14;
            EXPECT_EQ(form.pixel(x, y), inBox ? forms::white : forms::black);
        }
    }
    EXPECT_EQ(app.pushedRects(), pushedBefore + 1);
}

TEST_F(CanvasTest, SleepPushesWhatWasDrawnBeforeItWaits) {
    forms::Form form(app, options(30, 30));
    auto& box = form.add<forms::PaintBox>("sc", {0, 0, 30, 30});
    showAndPaint(app, form);
    const auto pushedBefore = app.pushedRects();
    box.canvas().copyRect({0, 0, 4, 4}, box.canvas(), {10, 10, 14, 14});
    // Far from the first copy, so the two are expected as separate rectangles and not as one
    // joined area.
    box.canvas().copyRect({20, 20, 24, 24}, box.canvas(), {10, 10, 14, 14});
    // No events are processed in this test, so sleep itself has to do the pushing, even for a wait
    // of zero.
    app.sleep(0);
    EXPECT_EQ(app.pushedRects(), pushedBefore + 2);
}

}  // namespace
