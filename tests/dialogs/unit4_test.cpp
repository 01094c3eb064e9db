/*
 * Checks the game-over box, which asks a callback for the score and puts it into a label each time
 * it is shown. The fixture's score field stands behind that callback, so a test sets the field,
 * shows the box and then looks at captions or pixels. The later tests look at the moment of the
 * first paint and at a second showing of the same box.
 */
#include "dialogs/unit4.h"

#include <cstdint>
#include <string>
#include <vector>

#include "dialogtest.h"

namespace {

class GameOverBoxTest : public DialogTest {
  public:
    std::int64_t score = 0;
    // The callback reads the field through this whenever it is called, so score can be set after
    // the box is made. score is declared before box so that it is initialised by then.
    TForm4& box = app.createForm<TForm4>([this] { return score; });
};

class GameOverBoxLabels : public GameOverBoxTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(GameOverBoxLabels, ShowAtTheirPlaceInTheirFont) {
    score = 37;
    showNow(box);
    expectLabel(box, GetParam());
}

const LabelCase gameOverLabels[] = {
    {"Label1", 8, 8, " GAME OVER ", 27, true, false, lightOrange, blue},
    {"Label2", 8, 48, "Du hast", 19, true, false, blue, lightOrange},
    {"Label3", 8, 72, "37", 19, true, false, blue, lightOrange},
    {"Label4", 8, 96, "Punkte erreicht.", 19, true, false, blue, lightOrange},
    {"Label5", 8, 120, "", 19, true, false, blue, lightOrange},
    {"Label6", 80, 160, " OK ", 19, true, false, lightOrange, blue, forms::Cursor::hand},
};

INSTANTIATE_TEST_SUITE_P(GameOverBox, GameOverBoxLabels, testing::ValuesIn(gameOverLabels),
                         labelCaseName);

struct ScoreCase {
    const char* name;
    std::int64_t score;
    std::string shown;

    friend void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }
};

// The box tells the score's low 32 bits as a signed number, without leading zeros.
const ScoreCase scores[] = {
    {"Zero", 0, "0"},
    {"ThirtySeven", 37, "37"},
    {"Negative", -5, "-5"},
    {"LargestOf32Bits", 2147483647, "2147483647"},
    {"LowBitsWrapToNegative", 2147483648, "-2147483648"},
    {"HighBitsDropped", (std::int64_t{1} << 32) + 37, "37"},
    {"BeyondThirtyTwoBits", 12345678901, "-539222987"},
};

class GameOverBoxScore : public GameOverBoxTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(GameOverBoxScore, ShowsItBeforeTheFirstPaint) {
    const auto& c = GetParam();
    // For 12345678901, taking off 3 * 2^32 = 12884901888 leaves -539222987.
    score = c.score;
    std::vector<std::string> paintedWith;
    // Keeps the box's own handler, since the assignment below replaces it; the wrapper records the
    // captions before calling it.
    const auto paint = box.onPaint;
    box.onPaint = [&] {
        paintedWith.push_back(box.find<forms::Label>("Label3")->caption() + "|" +
                              box.find<forms::Label>("Label5")->caption());
        paint();
    };
    showNow(box);
    ASSERT_FALSE(paintedWith.empty());
    // front() is the first paint; nothing after the "|" means Label5 was empty.
    EXPECT_EQ(paintedWith.front(), c.shown + "|");
    EXPECT_TRUE(containsColor(box, box.find<forms::Label>("Label3")->formRect(), blue));
}

INSTANTIATE_TEST_SUITE_P(GameOverBox, GameOverBoxScore, testing::ValuesIn(scores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameOverBoxTest, EachShowingReadsTheScoreOfItsMoment) {
    auto& shown = *box.find<forms::Label>("Label3");
    auto& empty = *box.find<forms::Label>("Label5");
    score = 37;
    EXPECT_EQ(showModalWhile(box,
                             [&] {
                                 EXPECT_EQ(shown.caption(), "37");
                                 click(box, "Label6");
                             }),
              forms::ModalResult::cancel);
    EXPECT_FALSE(box.visible());

    score = -12;
    // Stale text that the next showing has to clear by itself.
    empty.setCaption("left over");
    showModalWhile(box, [&] {
        EXPECT_EQ(shown.caption(), "-12");
        EXPECT_EQ(empty.caption(), "");
        EXPECT_TRUE(containsColor(box, shown.formRect(), blue));
        // Where "left over" would stand, the blank line shows.
        const int lineHeight = box.find<forms::Label>("Label4")->height();
        // Label4 has the same font as the blank line and lends its height. The strip has to end
        // above the OK label at y 160, whose background is blue.
        EXPECT_FALSE(containsColor(box, {8, 120, 150, 120 + lineHeight}, blue));
        click(box, "Label6");
    });
}

}  // namespace
