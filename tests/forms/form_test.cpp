#include <span>
#include <string>
#include <vector>

#include "support.h"

namespace {

struct IconCase {
    std::string name;
    int width;
    int height;
    std::size_t words;
    bool taken;
};

class IconTest : public FormsTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconTest, TakesOnlyWholePixels) {
    const auto chequer =
        picture(16, 16, [](int x, int y) { return (x + y) % 2 ? forms::black : forms::white; });
    const auto& c = GetParam();
    forms::Form form(app, options(10, 10));
    EXPECT_EQ(form.setIcon({c.width, c.height, std::span(chequer.words).first(c.words)}), c.taken);
}

INSTANTIATE_TEST_SUITE_P(Form, IconTest,
                         ::testing::Values(IconCase{"Whole", 16, 16, 256, true},
                                           IconCase{"NoPixels", 0, 0, 0, false},
                                           IconCase{"CutShort", 16, 16, 128, false},
                                           IconCase{"SizeWithoutWords", 16, 16, 0, false}),
                         [](const auto& info) { return info.param.name; });

using FormPixels = FormsTest;

// A form's pixels are made when it first shows, at the size it has by then: a form resized
// while it was never shown paints and shows all of its new area.
TEST_F(FormPixels, AreMadeAtTheFirstShowingInTheSizeTheFormHasThen) {
    const forms::Color red = forms::rgb(200, 0, 0);
    forms::Form form(app, options(10, 10, red));
    form.setClientSize(30, 20);
    EXPECT_EQ(form.pixel(25, 15), forms::black);
    showAndPaint(app, form);
    EXPECT_EQ(form.pixel(25, 15), red);
    EXPECT_EQ(form.screenPixel(29, 19), red);
    EXPECT_EQ(form.screenPixel(30, 19), forms::black);
}

}  // namespace
