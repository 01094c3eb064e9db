// All forms on one surface, as in a browser's canvas: placed, stacked, and given input as a
// desktop would.
#include <string>
#include <vector>

#include "support.h"

using forms::Color;
using forms::ModalResult;
using forms::rgb;

namespace {

constexpr Color green = rgb(0, 160, 0);
constexpr Color red = rgb(200, 0, 0);
constexpr Color blue = rgb(0, 0, 220);

// A wide, a tall and a small form; the screen is 120 × 80 and they stand, centred on it,
// at (0,25), (30,0) and (50,35).
class ComposedTest : public ::testing::TestWithParam<int> {
  protected:
    forms::Application app{forms::ScreenOptions{.scale = GetParam(), .compose = true}};
    forms::Form wide{app, options(120, 30, green)};
    forms::Form tall{app, options(60, 80, red)};
    forms::Form small{app, options(20, 10, blue)};
    std::vector<std::string> clicked;

    void SetUp() override {
        for (auto* f : {&wide, &tall, &small}) {
            auto& face = f->add<forms::Panel>("face", {0, 0, f->clientWidth(), f->clientHeight()});
            face.onClick = [this, f] { clicked.push_back(nameOf(*f)); };
            f->onKeyDown = [this, f](int) { clicked.push_back("key " + nameOf(*f)); };
        }
    }

    static forms::FormOptions options(int width, int height, Color color) {
        return {.caption = "test", .clientWidth = width, .clientHeight = height, .color = color};
    }
    std::string nameOf(const forms::Form& f) const {
        return &f == &wide ? "wide" : &f == &tall ? "tall" : "small";
    }

    void showAll() {
        for (auto* f : {&wide, &tall, &small})
            showAndPaint(app, *f);
    }

    // The screen at a design pixel: every device pixel of its block must agree.
    Color at(int x, int y) const {
        SDL_Surface* s = SDL_GetWindowSurface(SDL_GetWindowFromID(wide.windowId()));
        const int k = GetParam();
        EXPECT_EQ(s->w, 120 * k);
        EXPECT_EQ(s->h, 80 * k);
        auto device = [s](int dx, int dy) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            const auto* row = static_cast<const Uint8*>(s->pixels) + dy * s->pitch;
            SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[dx], s->format, &r, &g, &b);
            return rgb(r, g, b);
        };
        const Color c = device(x * k, y * k);
        EXPECT_EQ(device(x * k + k - 1, y * k + k - 1), c) << "block at " << x << "," << y;
        return c;
    }

    // A click at a design pixel of the screen, where the pointer is in device pixels.
    void pushClickAt(int x, int y) {
        const int k = GetParam();
        pushClick(wide, x * k + k / 2, y * k + k / 2);
    }
    void clickAt(int x, int y) {
        pushClickAt(x, y);
        app.processPendingEvents();
    }
};

TEST_P(ComposedTest, CentresEveryFormOnAScreenAsLargeAsTheLargestLastShownOnTop) {
    showAll();
    EXPECT_EQ(at(5, 5), forms::black);  // no form there
    EXPECT_EQ(at(5, 30), green);        // the wide form alone
    EXPECT_EQ(at(40, 5), red);          // the tall form alone
    EXPECT_EQ(at(40, 30), red);         // the tall form above the wide one
    EXPECT_EQ(at(55, 40), blue);        // the small one above both
    EXPECT_EQ(at(119, 54), green);      // the wide form's last pixel
    EXPECT_EQ(at(119, 55), forms::black);
    EXPECT_EQ(small.screenPixel(0, 0), blue);
    EXPECT_EQ(wide.screenPixel(40, 5), red);  // seen through the form above
}

TEST_P(ComposedTest, HidingUncoversWhatLiesBeneathAndShowingAgainRaises) {
    showAll();
    tall.hide();
    app.processPendingEvents();
    EXPECT_EQ(at(40, 30), green);
    EXPECT_EQ(at(40, 5), forms::black);
    EXPECT_EQ(at(55, 40), blue);

    small.hide();
    showAndPaint(app, tall);
    EXPECT_EQ(at(55, 40), red);
    showAndPaint(app, small);
    EXPECT_EQ(at(55, 40), blue);
}

TEST_P(ComposedTest, PointerGoesToTheTopmostFormUnderIt) {
    showAll();
    for (auto [x, y] : {std::pair{55, 40}, {40, 30}, {5, 30}, {5, 5}, {40, 5}})
        clickAt(x, y);
    EXPECT_EQ(clicked, (std::vector<std::string>{"small", "tall", "wide", "tall"}));
}

TEST_P(ComposedTest, KeysGoToTheActiveForm) {
    showAll();
    pushKey(wide, SDLK_LEFT, 0, nullptr);
    app.processPendingEvents();
    tall.activate();
    pushKey(wide, SDLK_LEFT, 0, nullptr);
    app.processPendingEvents();
    EXPECT_EQ(clicked, (std::vector<std::string>{"key small", "key tall"}));
}

// A hidden form that changes its size stays off the screen and lets clicks through.
TEST_P(ComposedTest, ResizingAHiddenFormLeavesTheScreenAlone) {
    showAll();
    tall.hide();
    small.hide();
    tall.setClientSize(40, 20);  // would stand at (40,30)..(80,50)
    app.processPendingEvents();
    EXPECT_EQ(at(55, 40), green);
    clickAt(55, 40);
    EXPECT_EQ(clicked, (std::vector<std::string>{"wide"}));
}

// A form beneath another that changes its size stays beneath, and what it covered before
// shows again.
TEST_P(ComposedTest, ResizingKeepsTheStackAndRedrawsTheOldPlace) {
    showAll();
    tall.setClientSize(20, 20);  // now at (50,30)..(70,50), beneath the small one
    app.processPendingEvents();
    EXPECT_EQ(at(40, 5), forms::black);
    EXPECT_EQ(at(40, 30), green);
    EXPECT_EQ(at(55, 32), red);
    EXPECT_EQ(at(55, 40), blue);
}

TEST_P(ComposedTest, ModalFormAloneTakesInputAndUncoversTheScreenWhenDone) {
    showAndPaint(app, wide);
    showAndPaint(app, tall);
    app.setMainForm(tall);
    auto& timer = tall.addTimer("clicks", 1);
    int ticks = 0;
    timer.onTimer = [&] {
        ++ticks;
        if (ticks == 1) pushClickAt(40, 5);   // the tall form, beneath the box: ignored
        if (ticks == 2) pushClickAt(5, 30);   // the wide form: ignored
        if (ticks == 3) pushClickAt(55, 40);  // the box
    };
    timer.setEnabled(true);
    small.findComponent("face")->onClick = [&] { small.setModalResult(ModalResult::ok); };
    EXPECT_EQ(small.showModal(), ModalResult::ok);
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(clicked.empty());
    app.processPendingEvents();
    EXPECT_EQ(at(55, 40), red);
}

// A form made after the screen and wider than it grows the screen when it shows; the forms
// beneath stand centred anew around it.
TEST_P(ComposedTest, AScreenGrownForAWiderFormShowsTheOthersCentredAroundIt) {
    showAll();
    forms::Form wider{app, options(140, 40, forms::white)};
    showAndPaint(app, wider);
    // The screen is 140 × 80 now: the tall form stands at (40,0), the wider one at (0,20).
    EXPECT_EQ(tall.screenPixel(55, 5), red);   // (95,5), above the wider form
    EXPECT_EQ(tall.screenPixel(55, 70), red);  // (95,70), below it
    EXPECT_EQ(wider.screenPixel(135, 35), forms::white);
}

INSTANTIATE_TEST_SUITE_P(Scale, ComposedTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

}  // namespace
