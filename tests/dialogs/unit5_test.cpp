/*
 * Checks the confirmation box's labels, the answer given by each way of ending it, and its reuse
 * with another question. Modal tests act from the callback of showModalWhile, which runs inside
 * the modal loop; the click or close is queued there and handled once the callback returns. The
 * box is shown more than once within a test, so neither a result nor paint may linger from an
 * earlier showing.
 */
#include "dialogs/unit5.h"

#include "dialogtest.h"

namespace {

class ConfirmationBoxTest : public DialogTest {
  protected:
    TForm5& box = app.createForm<TForm5>();
};

class ConfirmationBoxLabels : public ConfirmationBoxTest,
                              public testing::WithParamInterface<LabelCase> {};

TEST_P(ConfirmationBoxLabels, ShowAtTheirPlaceInTheirFont) {
    showNow(box);
    expectLabel(box, GetParam());
}

const LabelCase confirmationLabels[] = {
    {"Label1", 8, 8, "Spiel wirklich beenden?", 19, true, false, blue, lightOrange},
    {"Label2", 32, 48, " OK ", 19, true, false, lightOrange, blue, forms::Cursor::hand},
    {"Label3", 96, 48, " Abbrechen ", 19, true, false, lightOrange, blue, forms::Cursor::hand},
};

INSTANTIATE_TEST_SUITE_P(ConfirmationBox, ConfirmationBoxLabels,
                         testing::ValuesIn(confirmationLabels), labelCaseName);

// How the user ends the showing, and the answer the caller gets.
struct AnswerCase {
    const char* how;
    // The box is passed in because the table is built before any fixture exists; click and
    // pushWindowClose are static and need none.
    std::function<void(const TForm5&)> act;
    forms::ModalResult result;

    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.how; }
};

const AnswerCase answers[] = {
    {"OkLabel", [](const TForm5& box) { DialogTest::click(box, "Label2"); },
     forms::ModalResult::ok},
    {"AbbrechenLabel", [](const TForm5& box) { DialogTest::click(box, "Label3"); },
     forms::ModalResult::cancel},
    {"WindowClosed", [](const TForm5& box) { DialogTest::pushWindowClose(box); },
     forms::ModalResult::cancel},
    {"QuestionClicked",
     [](const TForm5& box) {
         // Clicking the question must give no answer of its own; the window close after it ends
         // the showing with cancel.
         DialogTest::click(box, "Label1");
         DialogTest::pushWindowClose(box);
     },
     forms::ModalResult::cancel},
};

class ConfirmationBoxAnswer : public ConfirmationBoxTest,
                              public testing::WithParamInterface<AnswerCase> {};

TEST_P(ConfirmationBoxAnswer, EndsTheShowingWithItsResult) {
    const auto& c = GetParam();
    EXPECT_EQ(showModalWhile(box, [&] { c.act(box); }), c.result);
    EXPECT_FALSE(box.visible());
    // Asked again, the box answers anew.
    EXPECT_EQ(showModalWhile(box, [&] { DialogTest::click(box, "Label2"); }),
              forms::ModalResult::ok);
}

INSTANTIATE_TEST_SUITE_P(ConfirmationBox, ConfirmationBoxAnswer, testing::ValuesIn(answers),
                         [](const auto& info) { return std::string(info.param.how); });

TEST_F(ConfirmationBoxTest, ShowsEachCallersQuestionSizedToIt) {
    auto& question = *box.find<forms::Label>("Label1");
    const char* const questions[] = {"Wirklich neues Spiel?", "Spiel wirklich beenden?",
                                     "Wirklich neues Spiel?"};
    // Starts with the width of the caption the box was created with.
    int widthBefore = question.width();
    for (const char* text : questions) {
        question.setCaption(text);
        showModalWhile(box, [&] {
            EXPECT_EQ(question.caption(), text);
            const forms::Rect r = question.formRect();
            EXPECT_TRUE(containsColor(box, r, blue)) << text;
            // Nothing of a longer question before stays beside a shorter one.
            const forms::Rect beside{r.right, r.top, r.left + widthBefore, r.bottom};
            // With left 8, a width of 180 after one of 200 leaves columns 188 to 207 to check.
            // When the new question is the wider one, the rectangle holds no columns and the check
            // passes without looking.
            EXPECT_FALSE(containsColor(box, beside, blue)) << text;
            // Ends the showing; without it the test would fail at the 500th tick of
            // showModalWhile.
            click(box, "Label3");
        });
        widthBefore = question.width();
    }
    // The longer question fits inside the frame.
    EXPECT_LE(question.left() + question.width(), 237 - 2);
}

}  // namespace
