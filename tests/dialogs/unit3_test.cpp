/*
 * Checks the help window through its control properties, the pixels it paints and the SDL events
 * pushed at it. Captions, sizes and stored text are read without showing the window, while tests
 * that look at pixels or send input call showNow first, which shows the form and works off the
 * pending events. The last test runs the window modally and clicks from inside the modal loop.
 */
#include "dialogs/unit3.h"

#include <cstdio>
#include <string>
#include <vector>

#include "dialogtest.h"

namespace {

// Compared exactly, so the blanks at line ends and short lines such as "einen " belong to the
// expected text. The number of entries, 29, is also the number of display lines expected below.
const std::vector<std::string> rulesText{
    "Der Sinn von Morbela ist es, alle ",
    "Totenkopfsteine in einem Level zu ",
    "eliminieren.",
    "Es müssen mindestens drei Steine der ",
    "gleichen Farbe waagrecht oder ",
    "senkrecht in einer Reihe angeordnet ",
    "sein, damit sie sich auflösen. ",
    "Dabei wird nicht zwischen normalen ",
    "und Totenkopfsteinen unterschieden.",
    "Normale Steine fallen so weit wie ",
    "möglich nach unten, während ",
    "Totenkopfsteine immer an ihrem Platz ",
    "bleiben.",
    "Im ersten Level gibt es fünf ",
    "Totenkopfsteine (Blocks), die es gilt zu ",
    "eliminieren. Jedes nächste Level ",
    "kommen zwei weitere dazu. ",
    "Für jede benötigte Dreiergruppe von ",
    "Steinen, die nach unten fällt (Line), ",
    "wird ein Punkt von der Wertung ",
    "(Score) ",
    "abgezogen. Man muss also versuchen, ",
    "mit möglichst wenigen Lines ein Level ",
    "zu beenden. ",
    "Für jeden eliminierten Totenkopfstein ",
    "bekommt man der Levelnummer ",
    "entsprechend Punkte. Bei Level 1 ",
    "einen ",
    "Punkt, bei Level 2 zwei usw.",
};

class HelpWindowTest : public DialogTest {
  public:
    TForm3& help = app.createForm<TForm3>();
    // Looked up once, when the fixture is built; the dereference requires that Memo1 exists by the
    // time createForm returns.
    forms::Memo& memo = *help.find<forms::Memo>("Memo1");
};

class HelpWindowLabels : public HelpWindowTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(HelpWindowLabels, ShowAtTheirPlaceInTheirFont) {
    showNow(help);
    expectLabel(help, GetParam());
}

const LabelCase helpLabels[] = {
    {"Label1", 264, 4, "Hilfe", 27, true, true, silver, forms::black},
    {"Label2", 8, 40, "Die Spielidee", 16, true, true, silver, forms::black},
    {"Label5", 360, 72, "Das ist ein Totenkopfstein:", 13, true, false, silver, forms::black},
    {"Label6", 360, 112, "Diese Reihe wird sich auflösen:", 13, true, false, silver, forms::black},
};

INSTANTIATE_TEST_SUITE_P(HelpWindow, HelpWindowLabels, testing::ValuesIn(helpLabels),
                         labelCaseName);

TEST_F(HelpWindowTest, IsCaptionedHilfe) {
    EXPECT_EQ(help.caption(), "Hilfe");
}

TEST_F(HelpWindowTest, TitleIsCentredInItsWidth) {
    showNow(help);
    const auto& title = *help.find<forms::Label>("Label1");
    EXPECT_EQ(title.width(), 60);
    // As much black on the left of the text as on the right, give or take a pixel.
    auto firstTextColumn = [&](int from, int step) {
        // Walks left or right, one column at a time, to the first that holds a silver pixel at the
        // title's height. Only such a pixel ends the walk, so the title must have been painted
        // first.
        for (int x = from;; x += step) {
            if (containsColor(help, {x, title.top(), x + 1, title.top() + title.height()}, silver))
                return x;
        }
    };
    const int leftGap = firstTextColumn(264, 1) - 264;
    // Column 323 is the title's last, 264 + 60 - 1. Text in columns 266 to 320 would give gaps of
    // 2 and 3, which still passes.
    const int rightGap = 264 + 59 - firstTextColumn(264 + 59, -1);
    EXPECT_NEAR(leftGap, rightGap, 1);
}

struct WrapCase {
    const char* name;
    int width;

    // gtest finds this through the argument's type and prints the name instead of the raw bytes.
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class HelpWindowWrappedLabels : public HelpWindowTest,
                                public testing::WithParamInterface<WrapCase> {};

TEST_P(HelpWindowWrappedLabels, WrapIntoTwoLinesWithinTheirWidth) {
    const auto& c = GetParam();
    const auto& label = *help.find<forms::Label>(c.name);
    // A one-word label in the same font supplies the height of a single line, so the test expects
    // two lines without a fixed pixel height.
    auto& oneLine = mainWindow.add<forms::Label>("oneLine", forms::Bounds{});
    oneLine.setFont(label.font());
    oneLine.setCaption("Das");
    EXPECT_TRUE(label.wordWrap());
    EXPECT_EQ(label.width(), c.width);
    EXPECT_EQ(label.height(), 2 * oneLine.height());
}

INSTANTIATE_TEST_SUITE_P(HelpWindow, HelpWindowWrappedLabels,
                         testing::Values(WrapCase{"Label5", 97}, WrapCase{"Label6", 112}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    const char* art;
    int left;
    int top;

    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

class HelpWindowPictures : public HelpWindowTest,
                           public testing::WithParamInterface<PictureCase> {};

// The comparison covers the artwork's full size, so clipping or scaling shows as wrong pixels.
TEST_P(HelpWindowPictures, ShowTheirArtworkWholeAtTheirPlace) {
    const auto& c = GetParam();
    showNow(help);
    expectPictureAt(help, c.art, c.left, c.top);
}

// The keys; a red skull stone; a line of three blue stones with a skull in the middle.
const PictureCase helpPictures[] = {
    {"Image1", "keys", 339, 171}, {"Image2", "i6", 464, 78},  {"Image3", "i7", 498, 118},
    {"Image4", "i3", 472, 118},   {"Image5", "i3", 524, 118},
};

INSTANTIATE_TEST_SUITE_P(HelpWindow, HelpWindowPictures, testing::ValuesIn(helpPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpWindowTest, ClosePictureIsStretchedToTwentyPixelsWithoutItsWhiteSurround) {
    showNow(help);
    // Right and bottom are exclusive: the picture covers columns 560 to 579 and rows 8 to 27, so
    // the strips below are its last two columns and rows.
    const forms::Rect closer{560, 8, 580, 28};
    EXPECT_FALSE(containsColor(help, closer, forms::white));
    EXPECT_EQ(help.pixel(closer.left, closer.top), forms::black);
    const forms::Color disc = forms::rgb(64, 64, 64);
    // Stretched, the disc reaches the control's last column and row.
    EXPECT_TRUE(containsColor(help, {578, 8, 580, 28}, disc));
    EXPECT_TRUE(containsColor(help, {560, 26, 580, 28}, disc));
    EXPECT_EQ(cursorOver(help, 570, 18), forms::Cursor::hand);
}

TEST_F(HelpWindowTest, MemoHoldsTheRulesAsStored) {
    EXPECT_EQ(memo.lines(), rulesText);
    EXPECT_TRUE(memo.verticalScrollBar());
    EXPECT_TRUE(memo.wordWrap());
    EXPECT_EQ(memo.bounds(), (forms::Bounds{8, 64, 321, 321}));
    EXPECT_EQ(memo.font(), (forms::Font{.height = 16, .bold = true, .color = silver}));
}

// Two of the lines come within a few pixels of wrapping: wider glyphs would split them.
TEST_F(HelpWindowTest, EveryLineOfTheRulesShowsOnOneDisplayLine) {
    showNow(help);
    EXPECT_EQ(memo.displayLineCount(), static_cast<int>(rulesText.size()));
}

TEST_F(HelpWindowTest, MemoTakesNoTyping) {
    showNow(help);
    click(help, "Memo1");
    // A typed character arrives as a text event, Backspace as a key press, so both are sent. The
    // window id in each names the help window as its target.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.windowID = help.windowId();
    std::snprintf(typed.text.text, sizeof typed.text.text, "x");
    SDL_PushEvent(&typed);
    SDL_Event erase{};
    erase.type = SDL_KEYDOWN;
    erase.key.windowID = help.windowId();
    erase.key.state = SDL_PRESSED;
    erase.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&erase);
    app.processPendingEvents();
    EXPECT_EQ(memo.lines(), rulesText);
}

TEST_F(HelpWindowTest, MemoScrollsVertically) {
    showNow(help);
    // Were all lines visible, there would be nothing to scroll.
    ASSERT_GT(memo.displayLineCount(), memo.visibleLineCount());
    const forms::Rect text{10, 66, 300, 80};
    std::vector<forms::Color> before;
    for (int x = text.left; x < text.right; ++x)
        before.push_back(help.pixel(x, 70));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = help.windowId();
    // A negative y turns the wheel towards the user, which moves the view down the text.
    wheel.wheel.y = -1;
    wheel.wheel.mouseX = 100;
    wheel.wheel.mouseY = 200;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    app.processPendingEvents();
    EXPECT_GT(memo.topLine(), 0);
    std::vector<forms::Color> after;
    for (int x = text.left; x < text.right; ++x)
        after.push_back(help.pixel(x, 70));
    // The pixel row sampled at y 70 differs only if the text was painted anew, which topLine alone
    // would not show.
    EXPECT_NE(before, after);
}

TEST_F(HelpWindowTest, OnlyTheClosePictureClosesIt) {
    const char* const others[] = {"Label1", "Label2", "Image1", "Image2", "Image3",
                                  "Image4", "Image5", "Label5", "Label6", "Memo1"};
    bool shownAfterOthers = false;
    const auto result = showModalWhile(help, [&] {
        // These clicks are only queued; processPendingEvents must deliver them before the state is
        // read.
        for (const char* name : others)
            click(help, name);
        app.processPendingEvents();
        // A result may already be set while the form still shows, because the modal loop is
        // waiting for this callback, so both are asked.
        shownAfterOthers = help.visible() && help.modalResult() == forms::ModalResult::none;
        click(help, "Image6");
    });
    EXPECT_TRUE(shownAfterOthers);
    EXPECT_EQ(result, forms::ModalResult::cancel);
    EXPECT_FALSE(help.visible());
}

}  // namespace
