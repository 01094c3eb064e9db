/*
 * Checks three things about a form: which icons it accepts, when its pixels come into being, and
 * which control lies under a point. The icon and hit tests run over tables of cases, each building
 * a fresh form on the fixture's application. The hit test asks the form directly and then sends a
 * real click through the event queue, so the lookup and the delivery of clicks have to agree.
 */
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "support.h"

namespace {

struct IconCase {
    std::string name;
    int width;
    int height;
    // Given apart from width and height so that a case can hand over fewer pixels than its size
    // claims.
    std::size_t words;
    bool taken;
};

class IconTest : public FormsTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconTest, TakesOnlyWholePixels) {
    const auto chequer =
        picture(16, 16, [](int x, int y) { return (x + y) % 2 ? forms::black : forms::white; });
    const auto& c = GetParam();
    forms::Form form(app, options(10, 10));
    // The picture holds 16 × 16 = 256 words, and first() must not ask for more than that. CutShort
    // passes 128 words for a 256-pixel icon and has to be refused.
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
    // (25,15) lies outside the first 10 × 10 but inside the new 30 × 20. Before the first showing
    // it reads black although the form is red.
    EXPECT_EQ(form.pixel(25, 15), forms::black);
    showAndPaint(app, form);
    EXPECT_EQ(form.pixel(25, 15), red);
    // (29,19) is the last pixel of the 30 × 20 form, and (30,19) the first one beside it.
    EXPECT_EQ(form.screenPixel(29, 19), red);
    EXPECT_EQ(form.screenPixel(30, 19), forms::black);
}

// Panels three deep, a paint box in the top-left corner of each; the hit test must follow the
// same tree as painting does, however deep.
struct HitCase {
    std::string name;
    int x;
    int y;
    std::function<void(forms::Form&)> change;
    std::string hit;  // empty: no control
    int clicks;       // how often the hit control's click fires
};

class HitTest : public FormsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, FindsTheTopmostShownControlThroughEveryPanel) {
    const auto& c = GetParam();
    forms::Form form(app, options(100, 100));
    // Each panel's place counts from its parent, so on the form outer starts at 10, middle at 10 +
    // 20 = 30 and inner at 30 + 20 = 50. Box3 therefore covers 50 to 59 in both directions, and
    // (75,75) falls on inner beside it.
    auto& outer = form.add<forms::Panel>("outer", {10, 10, 80, 80});
    outer.add<forms::PaintBox>("box1", {0, 0, 10, 10});
    auto& middle = outer.add<forms::Panel>("middle", {20, 20, 60, 60});
    middle.add<forms::PaintBox>("box2", {0, 0, 10, 10});
    auto& inner = middle.add<forms::Panel>("inner", {20, 20, 40, 40});
    inner.add<forms::PaintBox>("box3", {0, 0, 10, 10});
    std::map<std::string, int> clicks;
    for (const char* name : {"outer", "box1", "middle", "box2", "inner", "box3"}) {
        // The name is captured by value, since the loop variable is gone by the time a click
        // arrives; it points to a string literal, which stays.
        form.findComponent(name)->onClick = [&clicks, name] { ++clicks[name]; };
    }
    // Most cases change nothing, and calling an empty std::function would throw.
    if (c.change) c.change(form);
    showAndPaint(app, form);

    const forms::Control* hit = form.controlAt(c.x, c.y);
    EXPECT_EQ(hit ? hit->name() : "", c.hit);
    pushClick(form, c.x, c.y);
    app.processPendingEvents();
    std::map<std::string, int> expected;
    if (c.clicks > 0) expected[c.hit] = c.clicks;
    std::erase_if(clicks, [](const auto& entry) { return entry.second == 0; });
    // Comparing the whole map also catches a click that reaches a second control, such as the
    // panel behind a disabled box.
    EXPECT_EQ(clicks, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Form, HitTest,
    ::testing::Values(
        HitCase{"DepthOne", 15, 15, {}, "box1", 1}, HitCase{"DepthTwo", 35, 35, {}, "box2", 1},
        HitCase{"DepthThree", 55, 55, {}, "box3", 1},
        HitCase{"PanelBesideItsControls", 75, 75, {}, "inner", 1},
        HitCase{"HiddenInnerPanel", 55, 55,
                [](forms::Form& f) { f.findComponent("inner")->setVisible(false); }, "middle", 1},
        HitCase{"DisabledControlTakesTheClickAndIgnoresIt", 55, 55,
                [](forms::Form& f) { f.findComponent("box3")->setEnabled(false); }, "box3", 0},
        HitCase{"BesideEveryControl", 5, 5, {}, "", 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
