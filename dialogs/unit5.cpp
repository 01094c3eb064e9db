/*
 * Asks a yes or no question and reports the answer as a modal result, which the two click handlers
 * set. The pad's A and Start share the handler of the OK label.
 */
#include "dialogs/unit5.h"

#include <array>

#include "dialogs/dialoglayout.h"

using namespace dialogs;

namespace {

constexpr WindowStyle windowStyle{237, 83, lightOrange};

constexpr std::array<ControlSpec, 3> layout{{
    {"Label1", ControlKind::label, {8, 8}},
    {"Label2", ControlKind::label, {32, 48}, true, Cursor::hand},
    {"Label3", ControlKind::label, {96, 48}, true, Cursor::hand},
}};

const std::array<LabelStyle, 3> labels{{
    {"Label1", "Spiel wirklich beenden?", 19, true, false, blue, lightOrange},
    {"Label2", " OK ", 19, true, false, lightOrange, blue},
    {"Label3", " Abbrechen ", 19, true, false, lightOrange, blue},
}};

constexpr std::array<ClickBinding<TForm5>, 2> clicks{{
    {"Label2", &TForm5::Label2Click},
    {"Label3", &TForm5::Label3Click},
}};

}  // namespace

TForm5::TForm5(forms::Application& app) : Dialog(app, windowStyle, layout, labels) {
    bindClicks<TForm5>(*this, clicks);
    setOk([this] { Label2Click(); });
}

// The answer is passed on as a result instead of a plain close(), so the caller can tell OK from
// Abbrechen.
void TForm5::Label2Click() {
    setModalResult(forms::ModalResult::ok);
}

void TForm5::Label3Click() {
    setModalResult(forms::ModalResult::cancel);
}
