/*
 * Scrolls, clicks and types at a read-only memo through pushed events, then judges the result by
 * the memo's line counters and by pixels read back from the form. The fixture builds a form with
 * one memo, and SetUp fills and shows it before a test body runs. Tests that push events or change
 * the text call app.processPendingEvents() before they check, so that counters and pixels are
 * compared in a settled state. Positions are form coordinates: the memo covers x 8 to 328 and y 64
 * to 384.
 */
#include <string>
#include <vector>

#include "support.h"

using forms::Color;
using forms::rgb;

namespace {

// The text's colour, on a black ground. The wrapping test searches for exactly this value, so
// nothing else drawn in the scroll bar's columns may use it.
constexpr Color silver = rgb(192, 192, 192);

// A 321 × 321 read-only memo with 29 short lines: more than fit.
class MemoTest : public FormsTest {
  protected:
    forms::Form form{app, options(340, 400)};
    // Refers to the control added to form, so form has to be declared, and thereby constructed,
    // first.
    forms::Memo& memo = form.add<forms::Memo>("Memo1", {8, 64, 321, 321});

    void SetUp() override {
        memo.setFont({.height = 16, .bold = true, .color = silver});
        memo.setColor(forms::black);
        memo.setVerticalScrollBar(true);
        std::vector<std::string> lines;
        for (int i = 1; i <= 29; ++i)
            lines.push_back("Zeile " + std::to_string(i) + " ");
        memo.setLines(lines);
        showAndPaint(app, form);
    }

    // Pixels of the text's first line band.
    std::vector<Color> firstLineBand() const {
        std::vector<Color> band;
        for (int y = 64; y < 64 + memo.lineHeight(); ++y) {
            for (int x = 8; x < 8 + 100; ++x)
                band.push_back(form.pixel(x, y));
        }
        return band;
    }

    // The middle column of the scroll bar, counted back from the memo's right edge at 8 + 321 =
    // 329.
    int right() const { return 8 + 321 - forms::Memo::scrollBarWidth / 2; }
};

TEST_F(MemoTest, ShowsOnlyTheLinesThatFit) {
    EXPECT_EQ(memo.displayLineCount(), 29);
    // Integer division leaves out a line that fits only in part: a line height of 20, say, would
    // give 16 lines and one spare pixel row.
    EXPECT_EQ(memo.visibleLineCount(), 321 / memo.lineHeight());
    EXPECT_EQ(memo.topLine(), 0);
}

enum class Gesture { wheelDown, wheelUp, downArrow, upArrow, trackBelowThumb, dragThumbToEnd };

struct ScrollCase {
    Gesture gesture;
    int startLine;
    int expectedLine;  // -1: the last page
};

class MemoScrollTest : public MemoTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(MemoScrollTest, ScrollBarMovesTheFirstVisibleLine) {
    const auto c = GetParam();
    // The highest first line that still fills the memo: with 16 of 29 lines visible it would be
    // 13.
    const int lastPage = memo.displayLineCount() - memo.visibleLineCount();
    memo.setTopLine(c.startLine);
    // Settles the start line before the band is captured, so that a later difference comes from
    // the gesture alone.
    app.processPendingEvents();
    const auto before = firstLineBand();

    const int bottom = 64 + 321;
    switch (c.gesture) {
        case Gesture::wheelDown:
            pushWheel(form, 100, 100, -1);
            break;
        case Gesture::wheelUp:
            pushWheel(form, 100, 100, 1);
            break;
        case Gesture::downArrow:
            pushClick(form, right(), bottom - 3);
            break;
        case Gesture::upArrow:
            pushClick(form, right(), 64 + 3);
            break;
        case Gesture::trackBelowThumb:
            pushClick(form, right(), bottom - 30);
            break;
        case Gesture::dragThumbToEnd:
            pushMotion(form, right(), 64 + 17 + 2);
            pushMouseButton(form, true, right(), 64 + 17 + 2);
            pushMotion(form, right(), bottom - 1);
            pushMouseButton(form, false, right(), bottom - 1);
            break;
    }
    app.processPendingEvents();

    EXPECT_EQ(memo.topLine(), c.expectedLine < 0 ? lastPage : c.expectedLine);
    // The counter alone could change without a repaint. This also means that each case has to end
    // on a different line from its start.
    EXPECT_NE(firstLineBand(), before);
}

INSTANTIATE_TEST_SUITE_P(Memo, MemoScrollTest,
                         ::testing::Values(ScrollCase{Gesture::wheelDown, 0, 3},
                                           ScrollCase{Gesture::wheelUp, 5, 2},
                                           ScrollCase{Gesture::downArrow, 0, 1},
                                           ScrollCase{Gesture::upArrow, 4, 3},
                                           ScrollCase{Gesture::trackBelowThumb, 0, -1},
                                           ScrollCase{Gesture::dragThumbToEnd, 0, -1}));

TEST_F(MemoTest, TextCannotBeEdited) {
    const auto lines = memo.lines();
    const auto before = firstLineBand();
    // Lands within the memo's first line, so the keys that follow come after the memo has been
    // clicked.
    pushClick(form, 30, 70);
    pushKey(form, SDLK_x, KMOD_NONE, "x");
    pushKey(form, SDLK_BACKSPACE, KMOD_NONE, nullptr);
    pushKey(form, SDLK_DELETE, KMOD_NONE, nullptr);
    app.processPendingEvents();
    EXPECT_EQ(memo.lines(), lines);
    EXPECT_EQ(firstLineBand(), before);
}

TEST_F(MemoTest, LongLinesWrapBesideTheScrollBar) {
    memo.setLines(
        {"Es müssen mindestens drei Steine der gleichen Farbe waagrecht oder senkrecht "
         "in einer Reihe angeordnet sein, damit sie sich auflösen. "});
    app.processPendingEvents();
    EXPECT_GE(memo.displayLineCount(), 3);
    for (int y = 64; y < 64 + 321; ++y) {
        for (int x = 8 + 321 - forms::Memo::scrollBarWidth; x < 8 + 321; ++x) {
            ASSERT_NE(form.pixel(x, y), silver)
                << "text under the scroll bar at " << x << ", " << y;
        }
    }
}

}  // namespace
