/*
 * Checks how SDL key events reach a form's two handlers: onKeyDown gets a key code, onKeyPress a
 * typed character. Each test pushes events at a shown form, lets the application work through its
 * queue and compares what the handlers collected. Keys and text are separate, so one press may
 * yield both, or just one of them.
 */
#include <string>
#include <vector>

#include "support.h"

namespace {

using KeysTest = FormsTest;

struct KeyCase {
    std::string name;
    SDL_Keycode sym;
    Uint16 mod;
    const char* text;  // what X types for the key, if anything
    std::vector<int> keyDown;
    std::string keyPress;
};

class KeyTest : public FormsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, ReachesKeyDownAndKeyPress) {
    const auto& c = GetParam();
    forms::Form form(app, options(50, 50));
    std::vector<int> downs;
    std::string typed;
    form.onKeyDown = [&](int vk) { downs.push_back(vk); };
    form.onKeyPress = [&](char ch) { typed += ch; };
    showAndPaint(app, form);
    pushKey(form, c.sym, c.mod, c.text);
    app.processPendingEvents();
    EXPECT_EQ(downs, c.keyDown);
    EXPECT_EQ(typed, c.keyPress);
}

// With Num Lock on, keypad digits have codes of their own counted from 96, so 4 gives 96 + 4 =
// 100; with it off the same keys act as arrows and type nothing. The umlaut has no key code and
// arrives as text alone: two bytes in UTF-8, but a single byte, E4, in onKeyPress.
const std::vector<KeyCase> keyCases = {
    {"LeftArrow", SDLK_LEFT, KMOD_NONE, nullptr, {forms::vk::left}, ""},
    {"UpArrow", SDLK_UP, KMOD_NONE, nullptr, {forms::vk::up}, ""},
    {"RightArrow", SDLK_RIGHT, KMOD_NONE, nullptr, {forms::vk::right}, ""},
    {"DownArrow", SDLK_DOWN, KMOD_NONE, nullptr, {forms::vk::down}, ""},
    {"Digit", SDLK_5, KMOD_NONE, "5", {'5'}, "5"},
    {"Space", SDLK_SPACE, KMOD_NONE, " ", {32}, " "},
    {"KeypadFourNumLockOn", SDLK_KP_4, KMOD_NUM, "4", {100}, "4"},
    {"KeypadZeroNumLockOn", SDLK_KP_0, KMOD_NUM, "0", {96}, "0"},
    {"KeypadEightNumLockOff", SDLK_KP_8, KMOD_NONE, nullptr, {forms::vk::up}, ""},
    {"KeypadFourNumLockOff", SDLK_KP_4, KMOD_NONE, nullptr, {forms::vk::left}, ""},
    {"KeypadSixNumLockOff", SDLK_KP_6, KMOD_NONE, nullptr, {forms::vk::right}, ""},
    {"KeypadTwoNumLockOff", SDLK_KP_2, KMOD_NONE, nullptr, {forms::vk::down}, ""},
    {"Umlaut", SDLK_UNKNOWN, KMOD_NONE, "ä", {}, "\xE4"},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(KeysTest, AutoRepeatArrivesAsRepeatedKeyDowns) {
    forms::Form form(app, options(50, 50));
    std::vector<int> downs;
    form.onKeyDown = [&](int vk) { downs.push_back(vk); };
    showAndPaint(app, form);
    pushKey(form, SDLK_DOWN, KMOD_NONE, nullptr);
    pushKey(form, SDLK_DOWN, KMOD_NONE, nullptr, true);
    pushKey(form, SDLK_DOWN, KMOD_NONE, nullptr, true);
    app.processPendingEvents();
    // 40 is the code of the down arrow; the two repeats look just like the first press.
    EXPECT_EQ(downs, (std::vector<int>{40, 40, 40}));
}

}  // namespace
