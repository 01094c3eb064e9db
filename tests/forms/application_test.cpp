/*
 * Drives forms through queued SDL events and timer ticks, and checks modal results, focus,
 * cursors, window creation and repainting. Calls such as showModal and run block until something
 * ends them, so these tests arm a timer first and act from its tick, while the inner loop is
 * running. Pushed clicks, keys and window events only wait in the queue; they take effect when
 * that loop, or processPendingEvents, gets to them. A test whose tick never came would hang
 * instead of failing.
 */
#include <string>
#include <vector>

#include "support.h"

using forms::ModalResult;
using forms::rgb;

namespace {

using ApplicationTest = FormsTest;

// A main form and a confirmation box with OK and Cancel click labels.
class ModalTest : public FormsTest {
  protected:
    // The references below point at components owned by the forms, so each form has to be declared
    // before the references taken from it.
    forms::Form main{app, options(521, 410)};
    forms::Timer& timer = main.addTimer("Timer1", 2);
    forms::Picture& playButton = main.add<forms::Picture>("Image1", {8, 152, 112, 42});
    forms::Form box{app, options(237, 83, rgb(255, 151, 64))};
    // Created 1 by 1 pixel, while clickOn aims two pixels inside the corner. The clicks therefore
    // rely on the caption set in SetUp making the label larger.
    forms::Label& ok = box.add<forms::Label>("Label2", {32, 48, 1, 1});
    forms::Label& cancel = box.add<forms::Label>("Label3", {96, 48, 1, 1});
    int playClicks = 0;

    void SetUp() override {
        app.setMainForm(main);
        playButton.onClick = [this] { ++playClicks; };
        ok.setCaption(" OK ");
        ok.onClick = [this] { box.setModalResult(ModalResult::ok); };
        cancel.setCaption(" Abbrechen ");
        cancel.onClick = [this] { box.setModalResult(ModalResult::cancel); };
        showAndPaint(app, main);
    }

    void clickOn(const forms::Control& c) {
        // formRect is in form coordinates, the ones pushClick expects, so a control inside a panel
        // works too. For playButton at (8, 152) the click goes to (10, 154).
        const forms::Rect r = c.formRect();
        pushClick(c.form(), r.left + 2, r.top + 2);
    }
};

// The timer belongs to the main form and is left enabled, so the fifth tick can only come if the
// modal loop serves timers of other forms. The exact count also requires the queued click to end
// the loop before a sixth tick.
TEST_F(ModalTest, TimerKeepsTickingWhileAModalFormShows) {
    int ticks = 0;
    timer.onTimer = [&] {
        if (++ticks == 5) clickOn(cancel);
    };
    timer.setEnabled(true);
    EXPECT_EQ(box.showModal(), ModalResult::cancel);
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(box.visible());
}

enum class Ending { okLabel, cancelLabel, windowClose, altF4, closeCall };

// One way to end the box, and what showModal must then return.
struct EndingCase {
    Ending ending;
    ModalResult result;
};

class ModalResultTest : public ModalTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ModalResultTest, IsOkOnlyThroughTheOkPath) {
    timer.onTimer = [this] {
        // Switched off first, so that the ending is carried out once even if the box takes longer
        // than one interval to close.
        timer.setEnabled(false);
        switch (GetParam().ending) {
            case Ending::okLabel:
                clickOn(ok);
                break;
            case Ending::cancelLabel:
                clickOn(cancel);
                break;
            case Ending::windowClose:
                pushWindowEvent(box, SDL_WINDOWEVENT_CLOSE);
                break;
            case Ending::altF4:
                pushKey(box, SDLK_F4, KMOD_LALT, nullptr);
                break;
            case Ending::closeCall:
                // Unlike the other endings this one goes through no event: the form is closed
                // directly from within the tick.
                box.close();
                break;
        }
    };
    timer.setEnabled(true);
    EXPECT_EQ(box.showModal(), GetParam().result);
    EXPECT_FALSE(box.visible());
}

INSTANTIATE_TEST_SUITE_P(Modal, ModalResultTest,
                         ::testing::Values(EndingCase{Ending::okLabel, ModalResult::ok},
                                           EndingCase{Ending::cancelLabel, ModalResult::cancel},
                                           EndingCase{Ending::windowClose, ModalResult::cancel},
                                           EndingCase{Ending::altF4, ModalResult::cancel},
                                           EndingCase{Ending::closeCall, ModalResult::cancel}));

// Two modal loops are nested here: the box's loop runs the main timer's tick, which opens the
// second form and stays inside its showModal until that form's timer closes it. Only then can the
// tick go on to click OK and let the outer loop return.
TEST_F(ModalTest, ModalFormOpenedFromATimerTickReturnsBeforeTheOneBeneath) {
    forms::Form gameOver(app, options(195, 187));
    auto& gameOverTimer = gameOver.addTimer("close", 3);
    gameOverTimer.onTimer = [&] { gameOver.close(); };
    std::vector<std::string> order;
    timer.onTimer = [&] {
        // Without this the inner loop would go on serving the same timer, and a further tick would
        // try to show the game over form again.
        timer.setEnabled(false);
        gameOverTimer.setEnabled(true);
        const auto inner = gameOver.showModal();
        order.push_back(inner == ModalResult::cancel ? "game over closed" : "?");
        // The focus must return to the form directly beneath, not to the main form.
        EXPECT_EQ(app.activeForm(), &box);
        clickOn(ok);
    };
    timer.setEnabled(true);
    const auto outer = box.showModal();
    order.push_back(outer == ModalResult::ok ? "box ok" : "?");
    EXPECT_EQ(order, (std::vector<std::string>{"game over closed", "box ok"}));
    EXPECT_EQ(app.activeForm(), &main);
}

TEST_F(ModalTest, ClicksOnTheFormUnderneathAreIgnored) {
    timer.onTimer = [this] {
        timer.setEnabled(false);
        // The order matters: the click and the key for the main form are queued ahead of the OK
        // click, so they are handled while the box is still modal.
        clickOn(playButton);
        pushKey(main, SDLK_LEFT, KMOD_NONE, nullptr);
        clickOn(ok);
    };
    int keys = 0;
    main.onKeyDown = [&](int) { ++keys; };
    timer.setEnabled(true);
    EXPECT_EQ(box.showModal(), ModalResult::ok);
    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(keys, 0);

    // The same click now counts, which shows that the zero above came from the modal box and not
    // from a click that missed.
    clickOn(playButton);
    app.processPendingEvents();
    EXPECT_EQ(playClicks, 1);
}

// The main form's activation is expected once, from its first showing, although the box closes
// twice. The box itself is activated and painted anew at each showing.
TEST_F(ApplicationTest, ActivationFiresOnShowingButNotWhenAModalHandsTheFocusBack) {
    std::vector<std::string> events;
    auto& main = app.createForm<forms::Form>(options(100, 100));
    auto& box = app.createForm<forms::Form>(options(50, 50));
    auto& timer = main.addTimer("Timer1", 1);
    main.onActivate = [&] { events.push_back("main activated"); };
    box.onActivate = [&] { events.push_back("box activated"); };
    box.onPaint = [&] { events.push_back("box painted"); };
    timer.onTimer = [&] {
        timer.setEnabled(false);
        box.setModalResult(ModalResult::ok);
    };
    showAndPaint(app, main);
    for (int showing = 0; showing < 2; ++showing) {
        timer.setEnabled(true);
        box.showModal();
        // Lets late activation or paint events arrive before the next round, so that an unwanted
        // one would appear in the list.
        app.processPendingEvents();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"main activated", "box activated", "box painted",
                                                "box activated", "box painted"}));
    EXPECT_EQ(app.activeForm(), &main);
}

struct CursorCase {
    bool enabled;
    forms::Cursor cursor;
    // The cursor expected over the control, which differs from the one set on it when the control
    // is disabled.
    forms::Cursor shown;
    int clicks;
};

class CursorTest : public FormsTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorTest, HandOnlyOverAnEnabledHandControlWhichAloneTakesClicks) {
    const auto c = GetParam();
    forms::Form form(app, options(200, 100));
    auto& button = form.add<forms::Picture>("imHelp", {8, 8, 112, 42});
    button.setEnabled(c.enabled);
    button.setCursor(c.cursor);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    showAndPaint(app, form);

    // Control bounds are left, top, width and height, so the button covers x 8 to 119 and y 8 to
    // 49. This point is inside it, and (150, 80) below is outside.
    pushClick(form, 20, 20);
    app.processPendingEvents();
    EXPECT_EQ(app.currentCursor(), c.shown);
    EXPECT_EQ(clicks, c.clicks);
    pushMotion(form, 150, 80);
    app.processPendingEvents();
    EXPECT_EQ(app.currentCursor(), forms::Cursor::arrow);
}

INSTANTIATE_TEST_SUITE_P(
    Cursor, CursorTest,
    ::testing::Values(CursorCase{true, forms::Cursor::hand, forms::Cursor::hand, 1},
                      CursorCase{false, forms::Cursor::hand, forms::Cursor::arrow, 0},
                      CursorCase{true, forms::Cursor::arrow, forms::Cursor::arrow, 1}));

// Nothing here calls setMainForm or shows the form; the test relies on run to take the created
// form as the main one.
TEST_F(ApplicationTest, ClosingTheMainFormEndsTheRun) {
    auto& main = app.createForm<forms::Form>(options(50, 50));
    auto& quit = main.addTimer("quit", 1);
    quit.onTimer = [&] { pushWindowEvent(main, SDL_WINDOWEVENT_CLOSE); };
    quit.setEnabled(true);
    app.run();
    EXPECT_TRUE(app.terminated());
    EXPECT_FALSE(main.visible());
}

// A window costs start-up time and memory: a form gets one only when it is first shown.
TEST_F(ApplicationTest, AFormNeverShownHasNoWindowWhileTheProgramRuns) {
    auto& main = app.createForm<forms::Form>(options(50, 50));
    auto& dialog = app.createForm<forms::Form>(options(30, 20));
    // Starts at a value other than the expected 0, so the final check also proves that the tick
    // ran and stored the id.
    std::uint32_t dialogWindow = 1;
    auto& quit = main.addTimer("quit", 1);
    quit.onTimer = [&] {
        dialogWindow = dialog.windowId();
        app.terminate();
    };
    quit.setEnabled(true);
    app.run();
    EXPECT_NE(main.windowId(), 0u);
    EXPECT_EQ(dialogWindow, 0u);
}

TEST_F(ApplicationTest, PanelChildrenSitAtPanelCoordinates) {
    forms::Form form(app, options(100, 60));
    auto& panel = form.add<forms::Panel>("Panel1", {40, 20, 30, 20});
    panel.setColor(rgb(255, 103, 32));
    panel.add<forms::Picture>("in1", {4, 4, 5, 5}).load(picture(5, 5, [](int, int) {
        return forms::white;
    }));
    showAndPaint(app, form);
    EXPECT_EQ(form.pixel(44, 24), forms::white);
    EXPECT_EQ(form.pixel(43, 24), rgb(255, 103, 32));
    EXPECT_EQ(form.pixel(39, 24), forms::black);
    // Bounds are given as width and height, but formRect answers with right and bottom: 40 + 4 =
    // 44 and 44 + 5 = 49 across, 20 + 4 = 24 and 24 + 5 = 29 down.
    EXPECT_EQ(form.find<forms::Picture>("in1")->formRect(), (forms::Rect{44, 24, 49, 29}));
}

// What the window system lost of a window (covered, or drawn before the window was there) is
// put back from the form's own pixels when the system says so, on either kind of screen.
class ExposedTest : public ::testing::TestWithParam<bool> {
  protected:
    forms::Application app{forms::ScreenOptions{.scale = 2, .compose = GetParam()}};
};

TEST_P(ExposedTest, WindowGetsTheFormsPixelsBack) {
    constexpr forms::Color orange = rgb(255, 151, 64);
    forms::Form form(app,
                     {.caption = "test", .clientWidth = 30, .clientHeight = 20, .color = orange});
    showAndPaint(app, form);
    SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(form.windowId()));
    ASSERT_NE(shown, nullptr);
    // Blackens the window's surface behind the form's back. The check that follows makes sure the
    // damage is really there, or the restored colour would prove nothing.
    SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
    ASSERT_EQ(form.screenPixel(15, 10), forms::black);

    pushWindowEvent(form, SDL_WINDOWEVENT_EXPOSED);
    app.processPendingEvents();
    EXPECT_EQ(form.devicePixel(0, 0), orange);
    EXPECT_EQ(form.screenPixel(15, 10), orange);
    // At scale 2 the 30 by 20 form has 60 by 40 device pixels, so this is the last one and the
    // whole area must have been restored.
    EXPECT_EQ(form.devicePixel(59, 39), orange);
}

INSTANTIATE_TEST_SUITE_P(Screens, ExposedTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composed" : "Native"; });

}  // namespace
