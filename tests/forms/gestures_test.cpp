// Where the composed screen (a browser's canvas) tells the page that touch gestures are read:
// on the topmost form alone, its gesture area moved to where that form stands and scaled to
// device pixels, with the step scaled alike.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "desktop/desktop.h"
#include "desktop/output.h"
#include "screen/screen.h"
#include "surfaces/surfaces.h"

namespace {

using forms::Rect;

// A form as a screen sees it: black pixels, and a gesture area a test may change.
class FakeView : public forms::FormView {
  public:
    FakeView(int width, int height, Rect area = {}, int step = 0)
        : area(area),
          step(step),
          width_(width),
          height_(height),
          pixels_(forms::newFormSurface(width, height)) {}

    SDL_Surface* pixels() const override { return pixels_.get(); }
    int width() const override { return width_; }
    int height() const override { return height_; }
    const std::string& title() const override { return title_; }
    void repaintAll() override {}
    Rect gestureArea() const override { return area; }
    int gestureStep() const override { return step; }

    Rect area;
    int step;

  private:
    int width_;
    int height_;
    std::string title_ = "test";
    forms::SurfacePtr pixels_;
};

struct Told {
    Rect area;  // device pixels of the screen
    int step = 0;
    friend bool operator==(const Told&, const Told&) = default;
};

std::ostream& operator<<(std::ostream& out, const Told& t) {
    return out << "(" << t.area.left << "," << t.area.top << ")-(" << t.area.right << ","
               << t.area.bottom << ") step " << t.step;
}

// The platform's output, noting the last gesture area it was told.
class Recording : public forms::ScreenOutput {
  public:
    Recording(SDL_Window* window, std::optional<Told>& told)
        : real_(forms::desktop::screenOutput(window)), told_(told) {}

    SDL_Surface* surface() override { return real_->surface(); }
    void push(std::span<const SDL_Rect> rects) override { real_->push(rects); }
    void gestureArea(const SDL_Rect& a, int step) override {
        told_ = Told{{a.x, a.y, a.x + a.w, a.y + a.h}, step};
    }

  private:
    std::unique_ptr<forms::ScreenOutput> real_;
    std::optional<Told>& told_;
};

struct Video {
    Video() { SDL_InitSubSystem(SDL_INIT_VIDEO); }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
};

// The screen is 120 × 80 at first: the main form (100 × 60) stands at (10,10), reading
// gestures on its (10,5)-(50,45) a step of 8; a dialog (40 × 20) without any stands at (40,30).
class ComposedGestures : public ::testing::TestWithParam<int> {
  protected:
    Video video;
    forms::Size largest{120, 80};
    std::optional<Told> told;
    std::unique_ptr<forms::Screen> screen = forms::composedScreen(
        GetParam(), [this] { return largest; },
        [this](SDL_Window* w) { return std::make_unique<Recording>(w, told); });
    FakeView mainView{100, 60, {10, 5, 50, 45}, 8};
    FakeView dialogView{40, 20};
    FakeView paletteView{40, 20, {0, 0, 40, 20}, 5};
    std::unique_ptr<forms::ScreenWindow> main = screen->open(mainView);
    std::unique_ptr<forms::ScreenWindow> dialog = screen->open(dialogView);
    std::unique_ptr<forms::ScreenWindow> palette = screen->open(paletteView);

    // In design pixels of the screen, as the output must be told it in device pixels.
    Told scaled(Rect area, int step) const {
        const int k = GetParam();
        return {{area.left * k, area.top * k, area.right * k, area.bottom * k}, step * k};
    }
};

TEST_P(ComposedGestures, AreReadOnTheTopmostFormWhereItStands) {
    const Told none{};
    struct Step {
        std::string what;
        std::function<void()> act;
        Told expected;
    };
    const Step steps[] = {
        {"the main form shown", [&] { main->show(); }, scaled({20, 15, 60, 55}, 8)},
        {"a dialog without gestures on top", [&] { dialog->show(); }, none},
        {"the dialog gone", [&] { dialog->hide(); }, scaled({20, 15, 60, 55}, 8)},
        {"the area changed while shown",
         [&] {
             mainView.area = {0, 0, 100, 60};
             mainView.step = 10;
             main->gesturesChanged();
         },
         scaled({10, 10, 110, 70}, 10)},
        {"an area beyond the form's edges, cut off at them",
         [&] {
             mainView.area = {-5, 50, 30, 90};
             main->gesturesChanged();
         },
         scaled({10, 60, 40, 70}, 10)},
        {"a form with gestures of its own on top", [&] { palette->show(); },
         scaled({40, 30, 80, 50}, 5)},
        {"that form gone", [&] { palette->hide(); }, scaled({10, 60, 40, 70}, 10)},
        {"an area without a step",
         [&] {
             mainView.step = 0;
             main->gesturesChanged();
         },
         none},
        {"a step again",
         [&] {
             mainView.area = {10, 5, 50, 45};
             mainView.step = 8;
             main->gesturesChanged();
         },
         scaled({20, 15, 60, 55}, 8)},
        // A hidden form grown wider than the screen grows it: the main form stands at (20,10).
        {"the screen grown by a hidden form",
         [&] {
             largest = {140, 80};
             dialog->resize();
         },
         scaled({30, 15, 70, 55}, 8)},
        {"no form shown", [&] { main->hide(); }, none},
    };
    for (const Step& step : steps) {
        step.act();
        ASSERT_TRUE(told) << step.what << ": nothing told";
        EXPECT_EQ(*told, step.expected) << step.what;
    }
}

TEST_P(ComposedGestures, AreToldOnlyWhenTheyChange) {
    main->show();
    told.reset();
    main->gesturesChanged();
    dialog->resize();
    EXPECT_FALSE(told);
}

INSTANTIATE_TEST_SUITE_P(Scale, ComposedGestures, ::testing::Values(1, 2),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

}  // namespace
