/*
 * Builds the help window from constant tables and then fills its memo with the rules text, which
 * the label and picture styles do not cover. The base constructor must finish first, since it
 * creates the memo and installs the key handler that this constructor replaces. Keys then reach
 * the memo first and the common dialog handling second.
 */
#include "dialogs/unit3.h"

#include <array>
#include <string>
#include <vector>

#include "dialogs/dialoglayout.h"
#include "forms/keys.h"
#include "forms/memo.h"

using namespace dialogs;

namespace {

using forms::black;

constexpr WindowStyle windowStyle{592, 398, black, "Hilfe"};

// A label with a zero height takes only its width from here and grows with its text; Label2 gives
// no size at all and follows its single line. The sample line reads Image4, Image3, Image5 from
// left to right: they start at x = 472, 498 and 524 and are 25 wide, which leaves one pixel
// between stones. The memo ends at 8 + 321 = 329, ten pixels before the key picture at 339.
constexpr std::array<ControlSpec, 11> layout{{
    {"Label1", ControlKind::label, {264, 4, 60, 0}},
    {"Label2", ControlKind::label, {8, 40}},
    {"Image1", ControlKind::picture, {339, 171, 244, 216}},
    {"Image2", ControlKind::picture, {464, 78, 25, 25}},
    {"Image3", ControlKind::picture, {498, 118, 25, 25}},
    {"Image4", ControlKind::picture, {472, 118, 25, 25}},
    {"Image5", ControlKind::picture, {524, 118, 25, 25}},
    {"Label5", ControlKind::label, {360, 72, 97, 0}},
    {"Label6", ControlKind::label, {360, 112, 112, 0}},
    {"Image6", ControlKind::picture, {560, 8, 20, 20}, true, Cursor::hand},
    {"Memo1", ControlKind::memo, {8, 64, 321, 321}},
}};

const std::array<LabelStyle, 4> labels{{
    {"Label1", "Hilfe", 27, true, true, silver, black, Sizing::centredInWidth},
    {"Label2", "Die Spielidee", 16, true, true, silver, black},
    {"Label5", "Das ist ein Totenkopfstein:", 13, true, false, silver, black, Sizing::wrapInWidth},
    {"Label6", "Diese Reihe wird sich auflösen:", 13, true, false, silver, black,
     Sizing::wrapInWidth},
}};

// The skull stone beside its label, and a line of three blue stones with a skull stone in
// the middle.
constexpr std::array<PictureStyle, 6> pictures{{
    {"Image1", "keys"},
    {"Image2", "i6"},
    {"Image3", "i7"},
    {"Image4", "i3"},
    {"Image5", "i3"},
    {"Image6", "close", true, true},
}};

// The names here and in the style tables must match the layout's, as the strings are the only link
// between them.
constexpr std::array<ClickBinding<TForm3>, 1> clicks{{
    {"Image6", &TForm3::Image6Click},
}};

const forms::Font memoFont{.height = 16, .bold = true, .color = silver};

// As stored, with their trailing blanks; the memo wraps them to its width.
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

}  // namespace

TForm3::TForm3(forms::Application& app) : Dialog(app, windowStyle, layout, labels, pictures) {
    bindClicks<TForm3>(*this, clicks);

    auto& memo = *find<forms::Memo>("Memo1");
    memo.setFont(memoFont);
    memo.setColor(black);
    memo.setWordWrap(true);
    memo.setVerticalScrollBar(true);
    memo.setLines(rulesText);

    // Its one button closes it; up and down scroll the text as the wheel does.
    setOk([this] { Image6Click(); });
    // This assignment drops the handler set by the Dialog constructor, so the other keys are
    // passed on to FormKeyDown by hand; without that call A, Start and B would do nothing here.
    // The memo is captured by reference and has to live as long as the handler.
    onKeyDown = [this, &memo](int key) {
        // One key press is one wheel step, +1 for up and -1 for down, and it returns before the
        // common handling.
        if (key == forms::vk::up || key == forms::vk::down)
            return memo.mouseWheel(key == forms::vk::up ? 1 : -1);
        FormKeyDown(key);
    };
}

void TForm3::Image6Click() {
    close();
}
