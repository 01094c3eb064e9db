/*
 * Describes the box in constant tables, which the base constructor turns into controls, and then
 * ties clicks and the pad's OK to the methods below. The logo is not in a style table; FormCreate
 * loads it when onCreate fires.
 */
#include "dialogs/unit2.h"

#include <array>
#include <string>

#include "art/contact.h"
#include "dialogs/dialoglayout.h"
#include "forms/picture.h"
#include "forms/platform.h"

using namespace dialogs;

namespace {

constexpr WindowStyle windowStyle{422, 150, lightOrange};

constexpr std::array<ControlSpec, 6> layout{{
    {"Image1", ControlKind::picture, {8, 8, 113, 135}},
    {"Label1", ControlKind::label, {128, 8}},
    {"Label2", ControlKind::label, {128, 32}},
    {"Label3", ControlKind::label, {128, 64}, true, Cursor::hand},
    {"Label4", ControlKind::label, {128, 88}, true, Cursor::hand},
    {"Label5", ControlKind::label, {248, 120}, true, Cursor::hand},
}};

// Label5 swaps the two colours and is sized to its text, so the blanks around OK widen the blue
// area that serves as its button.
const std::array<LabelStyle, 5> labels{{
    {"Label1", "Morbela V1.3", 16, true, false, blue, lightOrange},
    {"Label2", "© 2026 Morbela-Team", 16, true, false, blue, lightOrange},
    {"Label3", "E-Mail: " + std::string(art::contact::email), 16, true, true, blue, lightOrange},
    {"Label4", "Internet: " + std::string(art::contact::web), 16, true, true, blue, lightOrange},
    {"Label5", " OK ", 19, false, false, lightOrange, blue},
}};

constexpr std::array<ClickBinding<TForm2>, 3> clicks{{
    {"Label3", &TForm2::Label3Click},
    {"Label4", &TForm2::Label4Click},
    {"Label5", &TForm2::Label5Click},
}};

}  // namespace

TForm2::TForm2(forms::Application& app) : Dialog(app, windowStyle, layout, labels) {
    bindClicks<TForm2>(*this, clicks);
    // The pad's A and Start go through the same method as a click on Label5, so both ways of
    // closing stay alike.
    setOk([this] { Label5Click(); });
    onCreate = [this] { FormCreate(); };
}

void TForm2::FormCreate() {
    // The name must match a picture row of the layout, because the result of find is dereferenced
    // at once.
    loadArt(*find<forms::Picture>("Image1"), "Image2");
}

void TForm2::Label3Click() {
    forms::openUrl("mailto:" + std::string(art::contact::email));
}

void TForm2::Label4Click() {
    forms::openUrl(std::string(art::contact::web));
}

void TForm2::Label5Click() {
    close();
}
