/*
 * Shows a fixed set of labels around one number that is fetched anew through a callback. The
 * constructor stores the callback and ties onActivate to FormActivate, which writes the number
 * into Label3 each time the box is activated.
 */
#include "dialogs/unit4.h"

#include <array>
#include <string>
#include <utility>

#include "dialogs/dialoglayout.h"
#include "forms/label.h"

using namespace dialogs;

namespace {

constexpr WindowStyle windowStyle{195, 187, lightOrange};

constexpr std::array<ControlSpec, 6> layout{{
    {"Label1", ControlKind::label, {8, 8}},
    {"Label2", ControlKind::label, {8, 48}},
    {"Label3", ControlKind::label, {8, 72}},
    {"Label4", ControlKind::label, {8, 96}},
    {"Label5", ControlKind::label, {8, 120}},
    {"Label6", ControlKind::label, {80, 160}, true, Cursor::hand},
}};

const std::array<LabelStyle, 6> labels{{
    {"Label1", " GAME OVER ", 27, true, false, lightOrange, blue},
    {"Label2", "Du hast", 19, true, false, blue, lightOrange},
    {"Label3", "", 19, true, false, blue, lightOrange},
    {"Label4", "Punkte erreicht.", 19, true, false, blue, lightOrange},
    {"Label5", "", 19, true, false, blue, lightOrange},
    {"Label6", " OK ", 19, true, false, lightOrange, blue},
}};

constexpr std::array<ClickBinding<TForm4>, 1> clicks{{
    {"Label6", &TForm4::Label6Click},
}};

}  // namespace

// The callback is stored only after the base constructor has run and is not called during
// construction. Whatever it refers to must stay valid for as long as the box can be activated.
TForm4::TForm4(forms::Application& app, std::function<std::int64_t()> score)
    : Dialog(app, windowStyle, layout, labels), score_(std::move(score)) {
    bindClicks<TForm4>(*this, clicks);
    setOk([this] { Label6Click(); });
    onActivate = [this] { FormActivate(); };
}

// A score of 4294967301 (2^32 + 5) shows as 5, and 2147483648 shows as -2147483648.
void TForm4::FormActivate() {
    // The box tells the score's low 32 bits as a signed number; beyond them it wraps.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(score_()));
    find<forms::Label>("Label3")->setCaption(std::to_string(low));
    find<forms::Label>("Label5")->setCaption("");
}

void TForm4::Label6Click() {
    close();
}
