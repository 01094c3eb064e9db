#include "dialogs/unit5.h"

#include <array>

#include "dialogs/dialoglayout.h"
#include "dialogs/windowframe.h"

namespace {

using dialogs::blue;
using dialogs::lightOrange;
using forms::ControlKind;
using forms::Cursor;

constexpr int formWidth = 237;
constexpr int formHeight = 83;

constexpr std::array<forms::ControlSpec, 3> layout{{
    {"Label1", ControlKind::label, {8, 8}},
    {"Label2", ControlKind::label, {32, 48}, true, Cursor::hand},
    {"Label3", ControlKind::label, {96, 48}, true, Cursor::hand},
}};

const std::array<dialogs::LabelStyle, 3> labels{{
    {"Label1", "Spiel wirklich beenden?", 19, true, false, blue, lightOrange},
    {"Label2", " OK ", 19, true, false, lightOrange, blue},
    {"Label3", " Abbrechen ", 19, true, false, lightOrange, blue},
}};

constexpr std::array<dialogs::ClickBinding<TForm5>, 2> clicks{{
    {"Label2", &TForm5::Label2Click},
    {"Label3", &TForm5::Label3Click},
}};

}  // namespace

TForm5::TForm5(forms::Application& app)
    : Form(app, {.caption = app.title(),
                 .clientWidth = formWidth,
                 .clientHeight = formHeight,
                 .color = lightOrange}) {
    dialogs::createControls(*this, layout, labels, {});
    dialogs::bindClicks<TForm5>(*this, clicks);
    onPaint = [this] { FormPaint(); };
}

void TForm5::FormPaint() {
    paintWindowFrame(canvas(), clientWidth(), clientHeight());
}

void TForm5::Label2Click() {
    setModalResult(forms::ModalResult::ok);
}

void TForm5::Label3Click() {
    setModalResult(forms::ModalResult::cancel);
}
