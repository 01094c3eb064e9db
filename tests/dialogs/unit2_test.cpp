/*
 * Checks the about box as painted, label by label and the logo pixel by pixel, then closes it
 * through its OK label.
 */
#include "dialogs/unit2.h"

#include "dialogtest.h"

namespace {

class AboutBoxTest : public DialogTest {
  public:
    TForm2& box = app.createForm<TForm2>();
};

class AboutBoxLabels : public AboutBoxTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(AboutBoxLabels, ShowAtTheirPlaceInTheirFont) {
    showNow(box);
    expectLabel(box, GetParam());
}

const LabelCase aboutLabels[] = {
    {"Label1", 128, 8, "Morbela V1.3", 16, true, false, blue, lightOrange},
    {"Label2", 128, 32, "© 2026 Morbela-Team", 16, true, false, blue, lightOrange},
    {"Label3", 128, 64, "E-Mail: kontakt@morbela.example", 16, true, true, blue, lightOrange,
     forms::Cursor::hand},
    {"Label4", 128, 88, "Internet: https://morbela.example/", 16, true, true, blue, lightOrange,
     forms::Cursor::hand},
    {"Label5", 248, 120, " OK ", 19, false, false, lightOrange, blue, forms::Cursor::hand},
};

// The label's name becomes the end of the test's name, so names in the table must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AboutBox, AboutBoxLabels, testing::ValuesIn(aboutLabels), labelCaseName);

TEST_F(AboutBoxTest, ShowsTheLogoWhole) {
    showNow(box);
    expectPictureAt(box, "Image2", 8, 8);
    // Right of its 113 columns the box's own background shows.
    for (int y = 8; y < 8 + 135; ++y)
        ASSERT_EQ(box.pixel(8 + 113, y), lightOrange) << "at y " << y;
}

TEST_F(AboutBoxTest, OkClosesTheBox) {
    // The OK label of this box ends the showing with cancel, not ok.
    EXPECT_EQ(showModalWhile(box, [&] { click(box, "Label5"); }), forms::ModalResult::cancel);
    EXPECT_FALSE(box.visible());
}

}  // namespace
