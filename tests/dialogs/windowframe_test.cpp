/*
 * Checks that the program's dialogs, and a stand-alone window of the main window's size, have the
 * right client size and carry the same two-pixel raised frame. A table gives a factory, the
 * expected size and the background for each window, and both parameterised tests create their
 * window afresh from it. The frame test shows the window and reads its pixels back, so it covers
 * the paint handler as well as the frame routine.
 */
#include "dialogs/windowframe.h"

#include <cstdint>
#include <functional>

#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "dialogs/unit4.h"
#include "dialogs/unit5.h"
#include "dialogtest.h"

namespace {

constexpr forms::Color light = forms::rgb(96, 96, 255);
constexpr forms::Color dark = forms::rgb(0, 0, 204);

// A bare window that paints only the frame, as the main window begins its paint.
class FramedWindow : public forms::Form {
  public:
    explicit FramedWindow(forms::Application& app)
        : Form(app, {.caption = "framed",
                     .clientWidth = 521,
                     .clientHeight = 410,
                     .color = forms::black}) {
        onPaint = [this] { paintWindowFrame(canvas(), clientWidth(), clientHeight()); };
    }
};

struct FrameCase {
    const char* window;
    // Called inside the test, because the form needs the fixture's application, which does not
    // exist yet when the table is built.
    std::function<forms::Form&(forms::Application&)> create;
    int width;
    int height;
    forms::Color background;

    // GoogleTest finds this by argument lookup and prints the window's name for a failing case
    // instead of the raw bytes of the struct.
    friend void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.window; }
};

const FrameCase frameCases[] = {
    {"AboutBox", [](auto& app) -> forms::Form& { return app.template createForm<TForm2>(); }, 422,
     150, lightOrange},
    {"HelpWindow", [](auto& app) -> forms::Form& { return app.template createForm<TForm3>(); }, 592,
     398, forms::black},
    {"GameOverBox",
     [](auto& app) -> forms::Form& {
         return app.template createForm<TForm4>([] { return std::int64_t{0}; });
     },
     195, 187, lightOrange},
    {"ConfirmationBox", [](auto& app) -> forms::Form& { return app.template createForm<TForm5>(); },
     237, 83, lightOrange},
    {"MainWindowSize",
     [](auto& app) -> forms::Form& { return app.template createForm<FramedWindow>(); }, 521, 410,
     forms::black},
};

class WindowFrame : public DialogTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(WindowFrame, HasItsClientSize) {
    const auto& c = GetParam();
    forms::Form& window = c.create(app);
    EXPECT_EQ(window.clientWidth(), c.width);
    EXPECT_EQ(window.clientHeight(), c.height);
}

TEST_P(WindowFrame, IsLightTopLeftDarkBottomRightWithFourCornersUnpainted) {
    const auto& c = GetParam();
    forms::Form& window = c.create(app);
    showNow(window);
    const int w = c.width;
    const int h = c.height;

    // Where each colour runs: rows as (y, x from, x to), columns as (x, y from, y to).
    struct Run {
        bool row;
        int at;
        int from;
        int to;
        forms::Color color;
    };
    // Both ends are inclusive. For the 237 by 83 box the top row is light for x 0 to 235 and the
    // right column dark for y 1 to 82, which leaves (236, 0) to neither.
    const Run runs[] = {
        {true, 0, 0, w - 2, light},    {false, 0, 0, h - 2, light},
        {true, 1, 1, w - 3, light},    {false, 1, 1, h - 3, light},
        {true, h - 1, 1, w - 1, dark}, {false, w - 1, 1, h - 1, dark},
        {true, h - 2, 2, w - 2, dark}, {false, w - 2, 2, h - 2, dark},
    };
    for (const auto& run : runs) {
        for (int i = run.from; i <= run.to; ++i) {
            const int x = run.row ? i : run.at;
            const int y = run.row ? run.at : i;
            // ASSERT ends the test at the first wrong pixel, so a misplaced edge gives one message
            // and not hundreds.
            ASSERT_EQ(window.pixel(x, y), run.color) << "at (" << x << ", " << y << ")";
        }
    }

    // The light and dark runs meet at these corners without touching them, so the form's own
    // background must show there.
    const std::pair<int, int> unpainted[] = {{w - 1, 0}, {0, h - 1}, {w - 2, 1}, {1, h - 2}};
    for (const auto& [x, y] : unpainted) {
        EXPECT_EQ(window.pixel(x, y), c.background) << "at (" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowFrame, testing::ValuesIn(frameCases),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
