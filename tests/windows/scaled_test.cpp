// The real windows at twice their size: every picture is the 1× picture with each pixel a
// 2 × 2 block, and the pointer lands on the control under it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "input.h"
#include "program.h"

namespace {

// The program's windows at a given scale; the main window and the confirmation box shown and
// painted (on a composed screen the main window alone, as the box would cover it).
struct Windows : ProgramWindows {
    explicit Windows(int scale, bool compose = false)
        : ProgramWindows({.scale = scale, .compose = compose}) {
        form1.show();
        if (!compose) form5.show();
        app.flush();
    }
};

// Whether the form's window is s times its design size (a window of its own) and shows at
// every device pixel the design pixel it belongs to.
testing::AssertionResult showsEachPixelAsBlock(const forms::Form& form, int s,
                                               bool ownWindow = true) {
    const int w = form.clientWidth() * s;
    const int h = form.clientHeight() * s;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(form.windowId()), &windowWidth, &windowHeight);
    if (ownWindow && (windowWidth != w || windowHeight != h)) {
        return testing::AssertionFailure()
               << "the window is " << windowWidth << " × " << windowHeight;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (form.devicePixel(x, y) != form.pixel(x / s, y / s)) {
                return testing::AssertionFailure()
                       << "device pixel " << x << "," << y << " shows " << std::hex
                       << form.devicePixel(x, y) << ", its design pixel is "
                       << form.pixel(x / s, y / s);
            }
        }
    }
    return testing::AssertionSuccess();
}

std::vector<forms::Color> designPixels(const forms::Form& form) {
    std::vector<forms::Color> pixels;
    for (int y = 0; y < form.clientHeight(); ++y) {
        for (int x = 0; x < form.clientWidth(); ++x)
            pixels.push_back(form.pixel(x, y));
    }
    return pixels;
}

// Device pixels of the middle of a control, as a person clicks it at that scale.
forms::Rect centreOf(const forms::Form& form, std::string_view control) {
    const forms::Rect r = form.findComponent(control)->formRect();
    const int x = (r.left + r.right) / 2;
    const int y = (r.top + r.bottom) / 2;
    return {x, y, x + 1, y + 1};
}

TEST(Scaled, WindowsAtTwiceShowThe1xPicturesDoubled) {
    // Frame, counters, buttons, the empty well and the box's labels, drawn at 1× ...
    std::vector<forms::Color> main1x;
    std::vector<forms::Color> box1x;
    {
        Windows at1(1);
        EXPECT_TRUE(showsEachPixelAsBlock(at1.form1, 1));
        main1x = designPixels(at1.form1);
        box1x = designPixels(at1.form5);
    }
    // ... and at 2×: the same drawing, each pixel a 2 × 2 block on the screen.
    Windows at2(2);
    EXPECT_EQ(at2.app.scale(), 2);
    EXPECT_TRUE(designPixels(at2.form1) == main1x);
    EXPECT_TRUE(designPixels(at2.form5) == box1x);
    EXPECT_TRUE(showsEachPixelAsBlock(at2.form1, 2));
    EXPECT_TRUE(showsEachPixelAsBlock(at2.form5, 2));
}

TEST(Scaled, ComposedScreenAtTwiceShowsTheFormDoubled) {
    Windows at2(2, true);
    at2.form1.Image1Click();
    at2.app.flush();
    EXPECT_TRUE(showsEachPixelAsBlock(at2.form1, 2, false));
}

TEST(Scaled, PlayAndFallStepsArePushedAsScaledCells) {
    Windows at2(2);
    rules::Game& game = at2.form1.game;
    at2.form1.Image1Click();
    at2.app.flush();
    ASSERT_GT(game.current, 0);
    EXPECT_TRUE(showsEachPixelAsBlock(at2.form1, 2));
    for (int step = 0; step < 3; ++step) {
        const auto before = at2.app.pushedRects();
        game.dropnow = true;
        game.Timer1Timer();
        at2.app.flush();
        EXPECT_LE(at2.app.pushedRects() - before, 6u) << "step " << step;
        EXPECT_TRUE(showsEachPixelAsBlock(at2.form1, 2)) << "step " << step;
    }
}

TEST(Scaled, ClickAtTheScaledPointHitsTheSameControl) {
    Windows at2(2);
    // Play's middle, doubled, lies over the well in design pixels: only a pointer divided by
    // the scale starts the game.
    const forms::Rect play = centreOf(at2.form1, "Image1");
    pushClick(at2.form1, play.left * 2 + 1, play.top * 2 + 1);
    at2.app.processPendingEvents();
    EXPECT_GT(at2.form1.game.current, 0);

    const forms::Rect ok = centreOf(at2.form5, "Label2");
    pushClick(at2.form5, ok.left * 2, ok.top * 2 + 1);
    at2.app.processPendingEvents();
    EXPECT_EQ(at2.form5.modalResult(), forms::ModalResult::ok);
}

}  // namespace
