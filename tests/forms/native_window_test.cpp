// What a desktop's compositor is told of a form's window, and what the window shows when the
// compositor decides otherwise.
#include <SDL.h>

#include "support.h"

using forms::rgb;

namespace {

constexpr forms::Color orange = rgb(255, 151, 64);
constexpr forms::Color blue = rgb(24, 66, 255);

SDL_Window* windowOf(const forms::Form& form) {
    return SDL_GetWindowFromID(form.windowId());
}

struct Limits {
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    bool operator==(const Limits&) const = default;
};

Limits limitsOf(const forms::Form& form) {
    Limits l;
    SDL_GetWindowMinimumSize(windowOf(form), &l.minWidth, &l.minHeight);
    SDL_GetWindowMaximumSize(windowOf(form), &l.maxWidth, &l.maxHeight);
    return l;
}

class FixedSizeTest : public ::testing::TestWithParam<int> {
  protected:
    forms::Application app{forms::ScreenOptions{.scale = GetParam()}};
};

// Minimum = maximum = the size is what makes a tiling compositor float a window; a new client
// size must replace the limits whichever way each side changes, or SDL refuses the new ones.
TEST_P(FixedSizeTest, MinimumAndMaximumFollowTheSizeWhenShownAndWhenItChanges) {
    const int s = GetParam();
    forms::Form form(app, {.caption = "test", .clientWidth = 50, .clientHeight = 40});
    showAndPaint(app, form);
    EXPECT_EQ(limitsOf(form), (Limits{50 * s, 40 * s, 50 * s, 40 * s}));

    const struct {
        int width, height;
    } sizes[] = {{80, 60}, {30, 20}, {90, 10}, {10, 70}, {10, 70}};
    for (const auto& size : sizes) {
        form.setClientSize(size.width, size.height);
        const int w = size.width * s, h = size.height * s;
        EXPECT_EQ(limitsOf(form), (Limits{w, h, w, h})) << size.width << " × " << size.height;
        int shownWidth = 0, shownHeight = 0;
        SDL_GetWindowSize(windowOf(form), &shownWidth, &shownHeight);
        EXPECT_EQ(shownWidth, w);
        EXPECT_EQ(shownHeight, h);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedSizeTest, ::testing::Values(1, 2));

// A tiling compositor may give the window its tile anyway. The picture then stands whole at
// the top-left, black beyond it, and clicks keep their place.
class ImposedSizeTest : public ::testing::TestWithParam<int> {
  protected:
    forms::Application app{forms::ScreenOptions{.scale = GetParam()}};
    forms::Form form{app,
                     {.caption = "test", .clientWidth = 40, .clientHeight = 30, .color = orange}};
    forms::Panel& button = form.add<forms::Panel>("Button", {20, 10, 10, 10});
    int clicks = 0;

    void SetUp() override {
        app.setMainForm(form);
        button.setColor(blue);
        button.onClick = [this] { ++clicks; };
        showAndPaint(app, form);
    }

    // The compositor's size, whatever the window's limits, and a new surface that holds
    // anything at all before the form hears of it.
    void impose(int width, int height) {
        SDL_Window* window = windowOf(form);
        SDL_SetWindowMinimumSize(window, 1, 1);
        SDL_SetWindowMaximumSize(window, 10000, 10000);
        SDL_SetWindowSize(window, width, height);
        SDL_Surface* fresh = SDL_GetWindowSurface(windowOf(form));
        ASSERT_NE(fresh, nullptr);
        SDL_FillRect(fresh, nullptr, SDL_MapRGB(fresh->format, 255, 255, 255));
        app.processPendingEvents();
    }
};

TEST_P(ImposedSizeTest, LargerWindowShowsThePictureAtTheTopLeftAndBlackBeyond) {
    const int s = GetParam();
    impose(300 * s, 200 * s);
    EXPECT_EQ(form.devicePixel(0, 0), orange);
    EXPECT_EQ(form.devicePixel(40 * s - 1, 30 * s - 1), orange);
    EXPECT_EQ(form.devicePixel(25 * s, 15 * s), blue);
    EXPECT_EQ(form.devicePixel(40 * s, 0), forms::black);
    EXPECT_EQ(form.devicePixel(0, 30 * s), forms::black);
    EXPECT_EQ(form.devicePixel(300 * s - 1, 200 * s - 1), forms::black);

    pushClick(form, 25 * s, 15 * s);
    app.processPendingEvents();
    EXPECT_EQ(clicks, 1);

    // Later drawing goes on at the same place.
    button.setColor(orange);
    app.processPendingEvents();
    EXPECT_EQ(form.devicePixel(25 * s, 15 * s), orange);
}

TEST_P(ImposedSizeTest, SmallerWindowShowsWhatFitsAndTheGameGoesOn) {
    const int s = GetParam();
    impose(30 * s, 12 * s);
    EXPECT_EQ(form.devicePixel(0, 0), orange);
    EXPECT_EQ(form.devicePixel(25 * s, 11 * s), blue);
    pushClick(form, 25 * s, 11 * s);
    app.processPendingEvents();
    EXPECT_EQ(clicks, 1);

    // Given its own size back, all of it shows again.
    impose(40 * s, 30 * s);
    EXPECT_EQ(form.devicePixel(40 * s - 1, 30 * s - 1), orange);
    EXPECT_EQ(form.devicePixel(25 * s, 19 * s), blue);
}

INSTANTIATE_TEST_SUITE_P(Scales, ImposedSizeTest, ::testing::Values(1, 2));

}  // namespace
