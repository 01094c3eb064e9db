// The real main window and its dialogs on SDL's offscreen driver, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dialogs/windowframe.h"
#include "input.h"
#include "program.h"
#include "rules/constants.h"

namespace {

using forms::Color;

constexpr Color black = forms::black;

// The program's windows; the main window shown and painted.
class MainWindow : public ::testing::Test, protected ProgramWindows {
  protected:
    // The base ProgramWindows is built before this member, so form1 already exists when the
    // reference binds. Tests use it to set the board, level and dropnow directly and to call the
    // game's handlers without going through the window.
    rules::Game& game = form1.game;

    void SetUp() override {
        form1.show();
        app.flush();
    }

    // The name must be that of a picture on form1, because the result of find is dereferenced
    // without a check.
    forms::Picture& picture(std::string_view name) { return *form1.find<forms::Picture>(name); }

    // Whether the window shows the picture's w × h pixels at (x, y).
    bool shows(const forms::Picture& pic, int x, int y, int w, int h) {
        auto& source = const_cast<forms::Picture&>(pic).canvas();
        for (int dy = 0; dy < h; ++dy) {
            for (int dx = 0; dx < w; ++dx) {
                // Picture pixel (dx, dy) is compared with window pixel (x + dx, y + dy), and the
                // first difference ends the search. The caller chooses w and h, so a picture that
                // is clipped or partly covered can still be checked over the part that stays
                // visible.
                if (form1.pixel(x + dx, y + dy) != source.pixel(dx, dy)) return false;
            }
        }
        return true;
    }
    // The control's left and top are used as window coordinates, which holds only for controls
    // placed directly on form1; a child of a panel needs the panel's offset added first. The size
    // comes from the picture, not from the control.
    bool shows(std::string_view picture, const forms::Control& at) {
        const auto& pic = *form1.find<forms::Picture>(picture);
        return shows(pic, at.left(), at.top(), pic.pictureWidth(), pic.pictureHeight());
    }

    // The digits a counter display shows, read back from the screen by their glyphs.
    std::string counterText(int display) {
        // Displays are numbered from 1 and their surfaces are named an1 to an4. Each place is
        // compared with the glyphs z0 to z9, with place k starting k glyph widths from the left. A
        // place that matches no glyph stays '?', so a failed comparison shows which digit was
        // unreadable.
        const auto& surface = picture("an" + std::to_string(display));
        std::string text;
        for (int k = 0; k < rules::digits[display]; ++k) {
            char found = '?';
            for (char d = '0'; d <= '9'; ++d) {
                const auto& glyph = picture(std::string("z") + d);
                const int w = glyph.pictureWidth();
                if (shows(glyph, surface.left() + k * w, surface.top(), w, glyph.pictureHeight()))
                    found = d;
            }
            text += found;
        }
        return text;
    }

    // Top-left pixel of the picture in cell (c, r), in window pixels.
    forms::Rect cellRect(int c, int r) {
        const auto& sc = *form1.find<forms::PaintBox>("sc");
        // Cells count from 1, and the extra pixel skips the grid line on the cell's left and top.
        // With 26-pixel cells and sc at left 128, column 4 starts at 128 + 3 * 26 + 1 = 207 and is
        // 25 pixels wide, up to the next line.
        const int x = sc.left() + (c - 1) * rules::cellsize + 1;
        const int y = sc.top() + (r - 1) * rules::cellsize + 1;
        return {x, y, x + rules::cellsize - 1, y + rules::cellsize - 1};
    }
    // The stone picture code a cell of the well shows, or -1 when it matches none.
    int cellCode(int c, int r) {
        const auto cell = cellRect(c, r);
        // There is no code 4: the stones of a trio lie below it and the skulls above it, which is
        // why other tests count skulls with a plain "greater than 4".
        for (int code : {0, 1, 2, 3, 5, 6, 7}) {
            if (shows(picture("i" + std::to_string(code)), cell.left, cell.top, cell.width(),
                      cell.height()))
                return code;
        }
        return -1;
    }
    // The well as the screen shows it, column by column.
    std::string wellOnScreen() {
        // The cell (c, r) ends up at index (c - 1) * rows + r - 1, and wellInGame uses the same
        // order so the two strings compare directly. An unrecognised cell gives -1 and so the
        // character '/', which equals no code the game holds.
        std::string codes;
        for (int c = 1; c <= rules::cols; ++c) {
            for (int r = 1; r <= rules::rows; ++r)
                codes += static_cast<char>('0' + cellCode(c, r));
        }
        return codes;
    }
    // The well as the game holds it, the falling trio composed on top.
    std::string wellInGame() {
        // The trio is laid over a copy, so asking for the string never changes the game's board. A
        // current of 0 means that no trio is falling, and then the board alone is returned.
        rules::Grid composed = game.board;
        if (game.current > 0) {
            const auto colours = rules::trioColours(game.current);
            const auto cells = game.currentCells();
            for (std::size_t i = 0; i < cells.size(); ++i)
                composed[cells[i].col][cells[i].row] = colours[i];
        }
        std::string codes;
        for (int c = 1; c <= rules::cols; ++c) {
            for (int r = 1; r <= rules::rows; ++r)
                codes += static_cast<char>('0' + composed[c][r]);
        }
        return codes;
    }
};

// Answers whatever modal box opens next, from inside its nested loop, once when() holds.
class ModalAnswer {
  public:
    // Must be created before the call that opens the box, since that call returns only after the
    // box is answered; the timer gets its turn from the box's own event loop. It keeps answering
    // as long as it lives, so one object can serve several boxes in a row.
    ModalAnswer(
        forms::Application& app, forms::ModalResult answer,
        std::function<bool()> when = [] { return true; })
        : timer_(app, "answer", 10) {
        timer_.onTimer = [&app, answer, when = std::move(when), this] {
            forms::Form* box = app.activeForm();
            // The order matters: when() is asked only while a modal box is the active form, so a
            // condition may look at the active form without first testing for null.
            if (!box || !box->modal() || !when()) return;
            opened.push_back(box);
            box->setModalResult(answer);
        };
        timer_.setEnabled(true);
    }
    // The boxes in the order they were answered. Tests check its size before indexing it, and an
    // empty list proves that no box was answered.
    std::vector<forms::Form*> opened;

  private:
    forms::Timer timer_;
};

// The light edge starts at the top left and the dark one ends at the bottom right. Where they
// meet, at the other two corners, two pixels on each diagonal belong to neither: for 521 by 410
// these are (520, 0) and (519, 1), and (0, 409) and (1, 408).
TEST_F(MainWindow, FrameLeavesFourCornerPixelsBlack) {
    const int w = form1.clientWidth();
    const int h = form1.clientHeight();
    EXPECT_EQ(w, 521);
    EXPECT_EQ(h, 410);
    EXPECT_EQ(form1.pixel(0, 0), frameLight);
    EXPECT_EQ(form1.pixel(w - 1, h - 1), frameDark);
    for (auto [x, y] : {std::pair{w - 1, 0}, {0, h - 1}, {w - 2, 1}, {1, h - 2}})
        EXPECT_EQ(form1.pixel(x, y), black) << x << "," << y;
    EXPECT_EQ(form1.pixel(1, 1), frameLight);
    EXPECT_EQ(form1.pixel(w - 2, h - 2), frameDark);
}

// The sizes are written out as numbers so that a changed constant is noticed. With 26-pixel cells
// they are 10 * 26 + 1 and 15 * 26 + 1, the extra pixel being the closing grid line.
TEST_F(MainWindow, WellSurfaceTakesItsSizeFromTheConstants) {
    const auto& sc = *form1.find<forms::PaintBox>("sc");
    EXPECT_EQ(sc.left(), 128);
    EXPECT_EQ(sc.top(), 8);
    EXPECT_EQ(sc.width(), 261);
    EXPECT_EQ(sc.height(), 391);
}

TEST_F(MainWindow, GridLinesInGridColourAroundBlackCells) {
    const auto& sc = *form1.find<forms::PaintBox>("sc");
    // The loop includes cols because there is one more line than there are columns. Sampling 13
    // pixels down keeps the point away from the horizontal lines, so a vertical line must be there
    // by itself; the second loop does the same the other way round.
    for (int c = 0; c <= rules::cols; ++c)
        EXPECT_EQ(form1.pixel(sc.left() + c * rules::cellsize, sc.top() + 13), rules::gridcolor);
    for (int r = 0; r <= rules::rows; ++r)
        EXPECT_EQ(form1.pixel(sc.left() + 13, sc.top() + r * rules::cellsize), rules::gridcolor);
    EXPECT_EQ(wellOnScreen(), std::string(rules::cols * rules::rows, '0'));
}

TEST_F(MainWindow, BlackWhereNoControlDraws) {
    // Between the left column and the well, between the well and the right column, and
    // between the buttons.
    for (auto [x, y] : {std::pair{123, 100}, {394, 300}, {60, 148}, {60, 199}, {455, 80}})
        EXPECT_EQ(form1.pixel(x, y), black) << x << "," << y;
}

// The picture is 113 pixels wide but its control only 112, so the last column is cut off. The
// first 112 columns must match, and x = 120, just beyond the control, must still be black.
TEST_F(MainWindow, LogoLosesItsRightmostColumn) {
    const auto& logo = picture("Image2");
    EXPECT_EQ(logo.pictureWidth(), 113);
    EXPECT_EQ(logo.width(), 112);
    EXPECT_TRUE(shows(logo, 8, 8, 112, logo.pictureHeight()));
    EXPECT_EQ(form1.pixel(8 + 112, 60), black);
}

TEST_F(MainWindow, CaptionsAndPlayShowTheirPictures) {
    for (const char* name : {"Image1", "Image5", "Image6", "Image7", "Image8", "Image10"}) {
        const auto& control = picture(name);
        if (std::string_view(name) == "Image7") {
            // The lines counter covers the caption's last pixel row.
            const auto& pic = picture(name);
            EXPECT_TRUE(shows(pic, control.left(), control.top(), pic.pictureWidth(), 41));
            continue;
        }
        EXPECT_TRUE(shows(name, control)) << name;
    }
}

TEST_F(MainWindow, CountersShowZerosAfterStartAndLevelOneAfterPlay) {
    EXPECT_EQ(counterText(1), "000");
    EXPECT_EQ(counterText(2), "000");
    EXPECT_EQ(counterText(3), "00");
    EXPECT_EQ(counterText(4), "0000000");
    form1.Image1Click();
    app.flush();
    EXPECT_EQ(counterText(1), "001");
    EXPECT_EQ(counterText(2), "001");
    EXPECT_EQ(counterText(3), "05");
    EXPECT_EQ(counterText(4), "0000000");
}

struct Clamp {
    int display;
    int32_t value;
    // The full text of the display, leading zeros included, so its length is also the number of
    // digits expected.
    const char* shown;
};

void PrintTo(const Clamp& c, std::ostream* os) {
    *os << "display " << c.display << " given " << c.value;
}

class Counters : public MainWindow, public ::testing::WithParamInterface<Clamp> {};

TEST_P(Counters, ClampToTheirDigits) {
    form1.anzeige(GetParam().display, GetParam().value);
    app.flush();
    EXPECT_EQ(counterText(GetParam().display), GetParam().shown);
}

// The values lie on and around the limits: 9999999 is the largest that seven digits hold and stays
// as it is, 12345678 is cut to it, and 1000 becomes 999 on three digits. Negative values show as
// zeros, down to the smallest int32_t.
INSTANTIATE_TEST_SUITE_P(MainWindow, Counters,
                         ::testing::ValuesIn(std::vector<Clamp>{
                             {4, 12345678, "9999999"},
                             {4, 9999999, "9999999"},
                             {4, 37, "0000037"},
                             {2, -1, "000"},
                             {1, 1000, "999"},
                             {3, 70, "70"},
                             {3, 100, "99"},
                             {4, INT32_MIN, "0000000"},
                         }),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so it is spelled out. The
                             // value is widened before it is negated because -INT32_MIN does not
                             // fit into 32 bits; that case is named Display4ShowsMinus2147483648.
                             const int32_t v = info.param.value;
                             return "Display" + std::to_string(info.param.display) + "Shows" +
                                    (v < 0 ? "Minus" + std::to_string(-(int64_t)v)
                                           : std::to_string(v));
                         });

TEST_F(MainWindow, SideButtonsFollowTheGamesState) {
    struct Button {
        const char* name;
        const char* active;
        const char* greyed;
        bool activeWhileRunning;
    };
    const Button buttons[] = {{"imPause", "p1", "p2", true},
                              {"imHelp", "h1", "h2", false},
                              {"imInfo", "n1", "n2", false},
                              {"imexit", "e1", "e2", false}};
    auto check = [&](bool running) {
        app.flush();
        for (const auto& b : buttons) {
            // Comparing the two flags covers both kinds of button: imPause is active when the game
            // runs, and the other three, whose flag is false, are active when it does not.
            const bool active = b.activeWhileRunning == running;
            const auto& control = picture(b.name);
            EXPECT_TRUE(shows(active ? b.active : b.greyed, control)) << b.name;
            EXPECT_EQ(control.enabled(), active) << b.name;
            EXPECT_EQ(control.cursor(), active ? forms::Cursor::hand : forms::Cursor::arrow)
                << b.name;
        }
    };
    check(false);
    form1.Image1Click();
    check(true);
    form1.imPauseClick();
    check(false);
    form1.Image1Click();
    check(true);
}

// The player can no longer see the program (a page behind another tab): a running game pauses
// as the Pause button pauses it and stays paused; a stopped or paused game is left alone.
enum class GameState { stopped, running, paused };

class HiddenProgram : public MainWindow, public ::testing::WithParamInterface<GameState> {};

TEST_P(HiddenProgram, PausesOnlyARunningGameAndNeverResumesByItself) {
    // A paused game is reached the way a player reaches it, by Play and then Pause, so that case
    // runs both lines and the running case only the first.
    if (GetParam() != GameState::stopped) form1.Image1Click();
    if (GetParam() == GameState::paused) form1.imPauseClick();
    app.flush();
    const std::string before = wellOnScreen();
    const bool wasPaused = game.paused;

    // Calling an empty std::function throws, so the test stops here if no handler was installed.
    ASSERT_TRUE(app.onHidden);
    app.onHidden();
    app.flush();
    EXPECT_EQ(game.paused, GetParam() != GameState::stopped);
    EXPECT_FALSE(form1.Timer1.enabled());
    EXPECT_TRUE(shows("p2", picture("imPause")));
    const std::string after = wellOnScreen();
    if (wasPaused || GetParam() == GameState::stopped) {
        EXPECT_EQ(after, before);  // a paused game keeps its cover
    } else {
        EXPECT_EQ(after.find('0'), std::string::npos) << after;  // covered
        // The cover is written into the game's board and not just painted over it, so the screen
        // still agrees with the game, the falling trio on top.
        EXPECT_EQ(after, wellInGame());
    }
    // The condition never holds, so this simply runs the event loop for 100 ms. That gives timers
    // and queued events the chance to resume the game wrongly before the state is checked again.
    runUntil([] { return false; }, 100);
    EXPECT_EQ(game.paused, GetParam() != GameState::stopped);
    EXPECT_FALSE(form1.Timer1.enabled());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, HiddenProgram,
                         ::testing::Values(GameState::stopped, GameState::running,
                                           GameState::paused),
                         [](const auto& info) {
                             switch (info.param) {
                                 case GameState::stopped:
                                     return std::string("Stopped");
                                 case GameState::running:
                                     return std::string("Running");
                                 case GameState::paused:
                                     break;
                             }
                             return std::string("Paused");
                         });

// A desktop window that is minimised or covered keeps its game going, as it always did.
TEST_F(MainWindow, HiddenWindowOnADesktopLeavesTheGameRunning) {
    form1.Image1Click();
    // The event goes through SDL's queue with form1's window id, so it takes the same path as a
    // real one; SDL copies it when it is pushed. The HiddenProgram tests call onHidden directly
    // instead.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_HIDDEN;
    e.window.windowID = form1.windowId();
    SDL_PushEvent(&e);
    app.processPendingEvents();
    EXPECT_FALSE(game.paused);
    EXPECT_TRUE(form1.Timer1.enabled());
}

TEST_F(MainWindow, PreviewShowsTheNextTrioOverTheGradient) {
    const auto& panel = *form1.find<forms::Panel>("Panel1");
    const auto& in1 = picture("in1");
    // in1 is a child of the panel, so its position counts from the panel's corner and both offsets
    // are needed to get window pixels.
    const int x = panel.left() + in1.left();
    const int y = panel.top() + in1.top();
    // Before the first game the bare gradient shows where the cells will be.
    EXPECT_NE(form1.pixel(x + 12, y + 12), black);
    EXPECT_FALSE(in1.hasBitmap());

    form1.Image1Click();
    app.flush();
    const auto colours = rules::trioColours(game.nextpiece);
    for (int k = 0; k < 3; ++k) {
        const auto& cell = picture("in" + std::to_string(k + 1));
        EXPECT_TRUE(shows(picture("i" + std::to_string(colours[k])), panel.left() + cell.left(),
                          panel.top() + cell.top(), 25, 25))
            << k;
    }
}

TEST_F(MainWindow, PlayDrawsLevelOneWithTheTrioOnTop) {
    form1.Image1Click();
    app.flush();
    EXPECT_EQ(wellOnScreen(), wellInGame());
    int skulls = 0;
    for (int c = 1; c <= rules::cols; ++c) {
        for (int r = 1; r <= rules::rows; ++r)
            skulls += cellCode(c, r) > 4;
    }
    // Only codes 5 to 7 count; an unrecognised cell is -1 and does not raise the number.
    EXPECT_EQ(skulls, 5);
    EXPECT_GT(cellCode(4, 1), 0);
    EXPECT_GT(cellCode(5, 1), 0);
    EXPECT_GT(cellCode(6, 1), 0);
}

// A marker pixel in the middle of every cell: a cell the step repaints loses it, so only the
// trio's old and new cells may lose theirs. Dirty rectangles cannot show this, as many merge
// into one.
TEST_F(MainWindow, FallStepRepaintsOnlyTheTriosOldAndNewCells) {
    form1.Image1Click();
    app.flush();
    ASSERT_EQ(game.orient, rules::lying) << "a lying trio changes all six cells as it falls";
    constexpr Color marker = forms::rgb(1, 2, 3);
    auto& well = form1.find<forms::PaintBox>("sc")->canvas();
    const int middle = rules::cellsize / 2;
    for (int c = 1; c <= rules::cols; ++c) {
        for (int r = 1; r <= rules::rows; ++r)
            well.setPixel((c - 1) * rules::cellsize + middle, (r - 1) * rules::cellsize + middle,
                          marker);
    }
    const auto from = game.currentCells();
    const auto pushedBefore = app.pushedRects();

    // With dropnow set, a single tick called by hand moves the trio down exactly one row, as the
    // check on the middle cell confirms. The old cells and the rectangle count must be taken
    // before this.
    game.dropnow = true;
    game.Timer1Timer();
    app.flush();

    const auto to = game.currentCells();
    ASSERT_EQ(to[1].row, from[1].row + 1);
    EXPECT_LE(app.pushedRects() - pushedBefore, 6u);
    const std::string inGame = wellInGame();
    std::string repainted;
    for (int c = 1; c <= rules::cols; ++c) {
        for (int r = 1; r <= rules::rows; ++r) {
            const rules::Cell at{c, r};
            if (std::ranges::count(from, at) + std::ranges::count(to, at) > 0) {
                // A trio cell must match its picture in every pixel, so a marker left behind fails
                // here too. This also covers the old cells, which have to show what lies beneath
                // the trio again.
                EXPECT_EQ(cellCode(c, r), inGame[(c - 1) * rules::rows + r - 1] - '0')
                    << "trio cell " << c << "," << r;
            } else {
                const auto cell = cellRect(c, r);
                // The cell's rectangle starts one pixel after the grid line, hence the - 1: with
                // 26-pixel cells, 1 + 12 is the same pixel 13 that received the marker.
                if (form1.pixel(cell.left + middle - 1, cell.top + middle - 1) != marker)
                    repainted += " " + std::to_string(c) + "," + std::to_string(r);
            }
        }
    }
    EXPECT_EQ(repainted, "") << "cells the step did not touch were repainted";
}

TEST_F(MainWindow, MovesAreDrawnAsTheyHappen) {
    form1.Image1Click();
    app.flush();
    for (char key : {'4', '4', '5', '6', '2'}) {
        // The other keys must show their effect at once, while '2' is followed by a tick before
        // the well is read. No flush comes between the key and the comparison.
        if (key == '2') {
            game.FormKeyPress(key);
            game.Timer1Timer();
        } else {
            game.FormKeyPress(key);
        }
        EXPECT_EQ(wellOnScreen(), wellInGame()) << key;
    }
}

TEST_F(MainWindow, PauseCoversTheWellAndPlayRestoresIt) {
    form1.Image1Click();
    game.FormKeyPress('4');
    app.flush();
    const std::string before = wellOnScreen();
    // A copy, needed because the pause replaces the board's contents with the cover; Play has to
    // bring back exactly these cells.
    const auto board = game.board;

    form1.imPauseClick();
    app.flush();
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(form1.Timer1.enabled());
    const std::string covered = wellOnScreen();
    EXPECT_EQ(covered.find('0'), std::string::npos) << covered;
    EXPECT_EQ(covered, wellInGame());  // the falling trio stays on top of the cover

    form1.Image1Click();
    app.flush();
    EXPECT_FALSE(game.paused);
    EXPECT_TRUE(form1.Timer1.enabled());
    EXPECT_EQ(wellOnScreen(), before);
    EXPECT_EQ(game.board, board);
    EXPECT_EQ(game.stepcount, 0);  // the trio takes its first step at the next tick
    EXPECT_EQ(game.interval, rules::startinterval);
}

TEST_F(MainWindow, WindowPaintRestoresTheExactWell) {
    form1.Image1Click();
    game.FormKeyPress('6');
    app.flush();
    const std::string before = wellOnScreen();
    form1.invalidate();
    app.flush();
    EXPECT_EQ(wellOnScreen(), before);
}

TEST_F(MainWindow, GameOverFromATickCoversStopsAndShowsTheBox) {
    form1.Image1Click();
    // Skull stones under the spawn cells: the trio lands at once, no line forms, and the next
    // trio finds its start cells taken.
    game.board[4][2] = 5;
    game.board[5][2] = 6;
    game.board[6][2] = 7;
    const int32_t levelBefore = game.level;
    const int64_t scoreBefore = game.score;
    // Set up before the tick, because the game-over box opens inside Timer1Timer and the tick
    // would not return without an answer.
    ModalAnswer answer(app, forms::ModalResult::ok);

    game.dropnow = true;
    game.Timer1Timer();
    app.flush();

    ASSERT_EQ(answer.opened.size(), 1u);
    EXPECT_EQ(answer.opened[0], &form4);
    EXPECT_FALSE(form1.Timer1.enabled());
    EXPECT_EQ(game.current, 0);
    EXPECT_EQ(game.level, levelBefore);  // the cover holds skulls: no new level
    EXPECT_EQ(game.score, scoreBefore);
    EXPECT_EQ(wellOnScreen().find('0'), std::string::npos);
    EXPECT_FALSE(picture("imPause").enabled());
    EXPECT_TRUE(picture("imexit").enabled());
}

TEST_F(MainWindow, TrioKeepsFallingBehindTheNewGameQuestion) {
    form1.Image1Click();
    const int32_t rowBefore = game.row;
    // The question is cancelled only once the trio has moved down a row. Since the click below
    // blocks until then, the test can finish only if the game's timer keeps running inside the
    // question's event loop.
    ModalAnswer cancel(app, forms::ModalResult::cancel, [&] { return game.row > rowBefore; });
    form1.Image1Click();
    ASSERT_EQ(cancel.opened.size(), 1u);
    EXPECT_EQ(cancel.opened[0], &form5);
    EXPECT_EQ(form5.find<forms::Label>("Label1")->caption(), "Wirklich neues Spiel?");
    EXPECT_GT(game.row, rowBefore);
    EXPECT_EQ(game.level, 1);
    EXPECT_TRUE(form1.Timer1.enabled());
}

struct GameOverUnderQuestionCase {
    const char* name;
    // The answer given to the question; the game-over box on top of it is answered with OK in both
    // cases.
    forms::ModalResult answer;
    bool runningAfter;  // OK asked for a new game, and gets one
};

void PrintTo(const GameOverUnderQuestionCase& c, std::ostream* os) {
    *os << c.name;
}

class GameOverUnderTheQuestion : public MainWindow,
                                 public ::testing::WithParamInterface<GameOverUnderQuestionCase> {};

// The trio lands behind the open question and the next finds its start cells taken: the
// game-over box opens on top of the question. Once both are answered the side buttons show the
// game's state and keys reach the main window again.
TEST_P(GameOverUnderTheQuestion, BothBoxesCloseAndTheMainWindowTakesKeysAgain) {
    form1.Image1Click();
    game.board[4][2] = 5;
    game.board[5][2] = 6;
    game.board[6][2] = 7;
    game.dropnow = true;
    bool questionBeneath = false;
    ModalAnswer okOnBox(app, forms::ModalResult::ok, [&] {
        if (app.activeForm() != &form4) return false;
        // Recorded while the game-over box is still open, since by the time the click returns both
        // boxes are closed and the stacking can no longer be seen.
        questionBeneath = form5.visible() && form5.modal();
        return true;
    });
    const std::uint32_t start = forms::tickCount();
    // The question waits until the game-over box has been answered and form5 is the active form
    // again, so this timer cannot answer the upper box in its place. After 3000 ms it answers
    // whatever is open, so that a wrong order ends in a failed check and not in an endless wait.
    ModalAnswer question(app, GetParam().answer, [&] {
        const bool gameOverAnswered = !okOnBox.opened.empty() && app.activeForm() == &form5;
        return gameOverAnswered || forms::tickCount() - start > 3000;
    });

    form1.Image1Click();
    app.flush();

    ASSERT_EQ(okOnBox.opened, std::vector<forms::Form*>{&form4});
    EXPECT_TRUE(questionBeneath);
    ASSERT_EQ(question.opened, std::vector<forms::Form*>{&form5});
    EXPECT_FALSE(form4.visible());
    EXPECT_FALSE(form5.visible());
    const bool running = GetParam().runningAfter;
    EXPECT_EQ(form1.Timer1.enabled(), running);
    EXPECT_TRUE(shows(running ? "p1" : "p2", picture("imPause")));
    EXPECT_TRUE(shows(running ? "e2" : "e1", picture("imexit")));
    for (const char* button : {"imHelp", "imInfo", "imexit"})
        EXPECT_EQ(picture(button).enabled(), !running) << button;

    std::string typed;
    std::vector<int> down;
    // The capture copies the old handler before the assignment replaces it, so the key is recorded
    // and still reaches the game. The same is done for onKeyDown below.
    form1.onKeyPress = [&, handler = form1.onKeyPress](char key) {
        typed += key;
        handler(key);
    };
    form1.onKeyDown = [&, handler = form1.onKeyDown](int key) {
        down.push_back(key);
        handler(key);
    };
    // The 4 is pushed with its text and so arrives both as a key down and as a typed character;
    // the arrow key has no text and must appear only among the keys down.
    pushKey(form1, SDLK_4, 0, "4");
    pushKey(form1, SDLK_LEFT, 0, nullptr);
    app.processPendingEvents();
    EXPECT_EQ(typed, "4");
    EXPECT_EQ(down, (std::vector<int>{'4', forms::vk::left}));
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, GameOverUnderTheQuestion,
    ::testing::Values(GameOverUnderQuestionCase{"Cancel", forms::ModalResult::cancel, false},
                      GameOverUnderQuestionCase{"Ok", forms::ModalResult::ok, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, NewGameQuestionAnsweredOkStartsAfresh) {
    form1.Image1Click();
    // A level other than 1, so that the check below can tell a fresh start from a game that merely
    // went on.
    game.level = 4;
    ModalAnswer ok(app, forms::ModalResult::ok);
    form1.Image1Click();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.lines, 1);
}

TEST_F(MainWindow, ExitWhileRunningAsksNothing) {
    form1.Image1Click();
    // No box is expected, but if one opened it would be answered and listed, and the test would
    // fail instead of waiting for ever.
    ModalAnswer ok(app, forms::ModalResult::ok);
    form1.imexitClick();
    form1.imHelpClick();
    form1.imInfoClick();
    app.processPendingEvents();
    EXPECT_TRUE(ok.opened.empty());
    EXPECT_FALSE(app.terminated());
}

TEST_F(MainWindow, ExitCancelledLeavesThePausedGamePaused) {
    form1.Image1Click();
    form1.imPauseClick();
    const auto board = game.board;
    ModalAnswer cancel(app, forms::ModalResult::cancel);
    form1.imexitClick();
    ASSERT_EQ(cancel.opened.size(), 1u);
    // form5 serves both questions, so only its caption tells whether the one about leaving was
    // asked.
    EXPECT_EQ(form5.find<forms::Label>("Label1")->caption(), "Spiel wirklich beenden?");
    EXPECT_FALSE(app.terminated());
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.board, board);
}

TEST_F(MainWindow, ExitConfirmedEndsTheProgram) {
    // No game has been started here: leaving is confirmed through a box even when nothing is
    // running.
    ModalAnswer ok(app, forms::ModalResult::ok);
    form1.imexitClick();
    EXPECT_TRUE(app.terminated());
}

TEST_F(MainWindow, HelpAndInfoOpenWhileStoppedOrPaused) {
    ModalAnswer close(app, forms::ModalResult::cancel);
    form1.imHelpClick();
    form1.imInfoClick();
    form1.Image1Click();
    form1.imPauseClick();
    form1.imHelpClick();
    EXPECT_EQ(close.opened, (std::vector<forms::Form*>{&form3, &form2, &form3}));
    EXPECT_TRUE(game.paused);
}

TEST_F(MainWindow, ActivationRunsOnceOnly) {
    form1.Image1Click();
    ModalAnswer close(app, forms::ModalResult::cancel);
    form1.imPauseClick();
    form1.imHelpClick();  // focus comes back to the main window afterwards
    // After start-up this display shows 000 and the well is empty. Still finding 001 and a filled
    // well means that the return of the focus did not put the window back into that state.
    EXPECT_EQ(counterText(1), "001");
    EXPECT_EQ(game.level, 1);
    EXPECT_NE(wellOnScreen(), std::string(rules::cols * rules::rows, '0'));
}

}  // namespace
