// A game pad as SDL's virtual joystick: its buttons, d-pad and stick arrive as keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "pad.h"
#include "support.h"

namespace {

using forms::vk::down;
using forms::vk::gamepadA;
using forms::vk::gamepadB;
using forms::vk::gamepadMenu;
using forms::vk::gamepadX;
using forms::vk::gamepadY;
using forms::vk::left;
using forms::vk::right;
using forms::vk::up;

// A form that records the keys it receives, shown, with a pad plugged in.
class PadTest : public FormsTest {
  protected:
    forms::Form form{app, options(50, 50)};
    std::vector<int> keys;
    std::unique_ptr<VirtualPad> pad;

    void SetUp() override {
        form.onKeyDown = [this](int key) { keys.push_back(key); };
        showAndPaint(app, form);
        // The pad is plugged in after the form is shown and read once here, before a test sends
        // input of its own.
        pad = std::make_unique<VirtualPad>();
        readPads(app);
    }

    // Runs the loop, with the pads read on its own rhythm, for ms milliseconds.
    void runFor(std::uint32_t ms) {
        // The time passed is an unsigned difference, so it stays right when the tick counter
        // wraps. Each pass gives the loop only the time still left, but a pass may overrun, so
        // callers must not take ms as the exact time that went by.
        const std::uint32_t start = forms::tickCount();
        while (forms::tickCount() - start < ms)
            app.handleNextEvents(static_cast<int>(ms - (forms::tickCount() - start)));
    }
};

struct Press {
    SDL_GameControllerButton button;
    bool down = true;
};
// A raw SDL axis value: 0 is the middle, and sticks run from -32768 to 32767.
struct Tilt {
    SDL_GameControllerAxis axis;
    int value;
};
using PadInput = std::variant<Press, Tilt>;

struct PadCase {
    std::string name;
    std::vector<PadInput> inputs;  // each read by the application before the next
    std::vector<int> keys;
};

class PadKeys : public PadTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadKeys, ArriveAsTheKeysTheyStandFor) {
    // Every input is read before the next one is set. In StickSwungAcrossPressesBothWays the 20000
    // could otherwise overwrite the -20000 before the application had seen it, and the left press
    // would be lost.
    for (const auto& input : GetParam().inputs) {
        if (const auto* p = std::get_if<Press>(&input)) {
            p->down ? pad->press(p->button) : pad->release(p->button);
        } else {
            const auto& t = std::get<Tilt>(input);
            pad->tilt(t.axis, t.value);
        }
        readPads(app);
    }
    EXPECT_EQ(keys, GetParam().keys);
}

constexpr auto leftX = SDL_CONTROLLER_AXIS_LEFTX;
constexpr auto leftY = SDL_CONTROLLER_AXIS_LEFTY;

// The stick presses and lets go at different points. Half of 32767 is about 16383, so 16000 sends
// nothing and 20000 presses; a third is about 10922, so 11000 still holds and 10000 lets go. That
// is why 20000, 12000, 17000, 11000, 30000 gives one right, while 20000, 10000, 20000 gives two.
// D-pad and stick share one held direction: letting go of the d-pad while the stick still points
// left neither ends the press nor starts another.
const std::vector<PadCase> padCases = {
    {"DpadLeft", {Press{SDL_CONTROLLER_BUTTON_DPAD_LEFT}}, {left}},
    {"DpadRight", {Press{SDL_CONTROLLER_BUTTON_DPAD_RIGHT}}, {right}},
    {"DpadDown", {Press{SDL_CONTROLLER_BUTTON_DPAD_DOWN}}, {down}},
    {"DpadUp", {Press{SDL_CONTROLLER_BUTTON_DPAD_UP}}, {up}},
    {"South", {Press{SDL_CONTROLLER_BUTTON_A}}, {gamepadA}},
    {"East", {Press{SDL_CONTROLLER_BUTTON_B}}, {gamepadB}},
    {"West", {Press{SDL_CONTROLLER_BUTTON_X}}, {gamepadX}},
    {"North", {Press{SDL_CONTROLLER_BUTTON_Y}}, {gamepadY}},
    {"Start", {Press{SDL_CONTROLLER_BUTTON_START}}, {gamepadMenu}},
    {"ReleaseSendsNothing",
     {Press{SDL_CONTROLLER_BUTTON_A}, Press{SDL_CONTROLLER_BUTTON_A, false},
      Press{SDL_CONTROLLER_BUTTON_DPAD_LEFT}, Press{SDL_CONTROLLER_BUTTON_DPAD_LEFT, false}},
     {gamepadA, left}},
    {"OtherButtonsSendNothing",
     {Press{SDL_CONTROLLER_BUTTON_BACK}, Press{SDL_CONTROLLER_BUTTON_GUIDE},
      Press{SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, Press{SDL_CONTROLLER_BUTTON_RIGHTSTICK}},
     {}},
    {"RestingThumbInsideTheDeadZone",
     {Tilt{leftX, -16000}, Tilt{leftX, 16000}, Tilt{leftY, 16000}},
     {}},
    {"StickPastHalfWay", {Tilt{leftX, -20000}, Tilt{leftX, 0}, Tilt{leftX, 32767}}, {left, right}},
    {"StickAtTheFarEdge", {Tilt{leftX, -32768}}, {left}},
    {"StickDown", {Tilt{leftY, 20000}}, {down}},
    {"StickUpIsNoTurn", {Tilt{leftY, -32768}}, {}},
    {"StickWaveringNearTheEdgeStaysOnePress",
     {Tilt{leftX, 20000}, Tilt{leftX, 12000}, Tilt{leftX, 17000}, Tilt{leftX, 11000},
      Tilt{leftX, 30000}},
     {right}},
    {"StickBackInsideAThirdLetsGo",
     {Tilt{leftX, 20000}, Tilt{leftX, 10000}, Tilt{leftX, 20000}},
     {right, right}},
    {"StickSwungAcrossPressesBothWays", {Tilt{leftX, -20000}, Tilt{leftX, 20000}}, {left, right}},
    {"DpadAndStickTogetherAreOneHeldDirection",
     {Press{SDL_CONTROLLER_BUTTON_DPAD_LEFT}, Tilt{leftX, -20000},
      Press{SDL_CONTROLLER_BUTTON_DPAD_LEFT, false}, Tilt{leftX, 0}},
     {left}},
    {"RightStickAndTriggersSendNothing",
     {Tilt{SDL_CONTROLLER_AXIS_RIGHTX, -32768}, Tilt{SDL_CONTROLLER_AXIS_RIGHTY, 32767},
      Tilt{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Gamepad, PadKeys, ::testing::ValuesIn(padCases),
                         [](const auto& info) { return info.param.name; });

struct HoldCase {
    std::string name;
    PadInput input;
    // Left, right and down repeat while held; up and the face button send one key however long
    // they are held.
    bool repeats;
};

class HeldPad : public PadTest, public ::testing::WithParamInterface<HoldCase> {};

// The most keys a held direction may have sent ms after it was pressed: the press, then a
// repeat after 300 ms and one every 60 ms after that.
std::size_t mostKeysAfter(std::uint32_t ms) {
    // For example 299 ms allows 1 key, 300 ms allows 2, and 650 ms allows 2 + 350 / 60 = 7.
    return ms < 300 ? 1 : 2 + (ms - 300) / 60;
}

// A loaded machine may run the loop late, so the bounds follow the time that really passed:
// late repeats may be dropped, never early ones added.
TEST_P(HeldPad, RepeatsAfterTheDelayAsAHeldKeyDoesUntilReleased) {
    const auto& input = GetParam().input;
    const auto* press = std::get_if<Press>(&input);
    // Taken before the press, so the time measured from here is never shorter than the time the
    // key was held, and the upper bounds cannot come out too tight.
    const std::uint32_t pressed = forms::tickCount();
    press ? pad->press(press->button)
          : pad->tilt(std::get<Tilt>(input).axis, std::get<Tilt>(input).value);
    readPads(app);
    // An assertion rather than an expectation, because the next line reads the first key and the
    // list must not be empty.
    ASSERT_EQ(keys.size(), 1u);
    const int key = keys[0];
    // 250 ms stays below the 300 ms delay, so a punctual run allows one key. If the loop came back
    // only after 310 ms, the bound would allow two.
    runFor(250);
    EXPECT_LE(keys.size(), mostKeysAfter(forms::tickCount() - pressed))
        << "repeated before the delay";
    runFor(400);
    if (GetParam().repeats) {
        // After 650 ms a punctual run may have sent up to 7 keys. Asking for just 3, the press and
        // two repeats, leaves room for those a slow machine drops.
        EXPECT_GE(keys.size(), 3u);
        EXPECT_LE(keys.size(), mostKeysAfter(forms::tickCount() - pressed));
    } else {
        EXPECT_EQ(keys.size(), 1u);
    }
    // Every key must equal the first, so a repeat cannot turn into another direction. The cast
    // matches the signed result of std::count.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), key), static_cast<long>(keys.size()));
    press ? pad->release(press->button) : pad->tilt(std::get<Tilt>(input).axis, 0);
    readPads(app);
    // Counted after the release has been read, so repeats sent until then do no harm. The 200 ms
    // that follow span more than three repeat steps of 60 ms, and a direction still held would
    // show.
    const std::size_t afterRelease = keys.size();
    runFor(200);
    EXPECT_EQ(keys.size(), afterRelease);
}

INSTANTIATE_TEST_SUITE_P(
    Gamepad, HeldPad,
    ::testing::Values(HoldCase{"DpadRight", Press{SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, true},
                      HoldCase{"StickLeft", Tilt{leftX, -30000}, true},
                      HoldCase{"StickDown", Tilt{leftY, 30000}, true},
                      HoldCase{"DpadUp", Press{SDL_CONTROLLER_BUTTON_DPAD_UP}, false},
                      HoldCase{"South", Press{SDL_CONTROLLER_BUTTON_A}, false}),
    [](const auto& info) { return info.param.name; });

// Nothing here calls readPads after the press, so the key can come only from the loop's own
// polling. Waiting goes in slices of 100 ms and ends with the first key, or after ten slices.
TEST_F(PadTest, PadReadOnTheLoopsOwnRhythmWithoutAnyHelp) {
    pad->press(SDL_CONTROLLER_BUTTON_B);
    // Its polls come every few tens of ms; a busy machine may run the loop late, not without them.
    for (int waited = 0; waited < 1000 && keys.empty(); waited += 100)
        runFor(100);
    EXPECT_EQ(keys, std::vector<int>{gamepadB});
}

TEST_F(PadTest, UnpluggedPadSaysSoOnceAndStopsItsHeldDirection) {
    int lost = 0;
    // The application reports a lost pad through onHidden. The count must be exactly 1, so neither
    // silence nor a second report passes.
    app.onHidden = [&] { ++lost; };
    pad->press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    readPads(app);
    pad->unplug();
    readPads(app);
    EXPECT_EQ(lost, 1);
    // 500 ms is well past the 300 ms delay, so a direction left held by the missing pad would have
    // repeated by now.
    runFor(500);
    EXPECT_EQ(keys, std::vector<int>{left});
}

// Both pads are plugged in for a while, and then the first one goes. The second must still be
// read, although it was not the first to arrive.
TEST_F(PadTest, PadPluggedInLaterWorksAtOnce) {
    VirtualPad second;
    readPads(app);
    pad->unplug();
    readPads(app);
    second.press(SDL_CONTROLLER_BUTTON_START);
    readPads(app);
    EXPECT_EQ(keys, std::vector<int>{gamepadMenu});
}

TEST_F(PadTest, KeysGoToTheModalFormOnly) {
    forms::Form dialog(app, options(30, 30));
    std::vector<int> dialogKeys;
    dialog.onKeyDown = [&](int key) { dialogKeys.push_back(key); };
    // showModal() does not return until the dialog has a result, so the press has to come from
    // inside its loop; this timer makes it and then closes the dialog.
    forms::Timer hand(app, "hand", 10);
    hand.onTimer = [&] {
        // A tick before the dialog is modal would send the key to the form behind it.
        if (!dialog.modal()) return;
        pad->press(SDL_CONTROLLER_BUTTON_A);
        readPads(app);
        dialog.setModalResult(forms::ModalResult::ok);
    };
    hand.setEnabled(true);
    dialog.showModal();
    EXPECT_EQ(dialogKeys, std::vector<int>{gamepadA});
    EXPECT_TRUE(keys.empty());
}

}  // namespace
