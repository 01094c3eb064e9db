#include "mainwindow/unit1.h"

#include "art/art.h"
#include "forms/trace.h"
#include "mainwindow/layout.h"
#include "rules/constants.h"

namespace {

forms::FormOptions options() {
    return {
        .caption = "Morbela",
        .clientWidth = 521,
        .clientHeight = 410,
        .color = forms::white,  // as stored; FormCreate turns it black before the first showing
    };
}

constexpr forms::Color previewPanelColor = forms::rgb(255, 103, 32);

}  // namespace

TForm1::TForm1(forms::Application& app)
    : forms::Form(app, options()), Timer1(addTimer("Timer1", rules::timerinterval)) {
    setIcon(art::pixels(art::windowIcon));
    createControls();
    bindEvents();
}

void TForm1::createControls() {
    for (const auto& row : unit1::layout()) {
        auto& control = forms::createControl(*this, row.control);
        auto* pic = dynamic_cast<forms::Picture*>(&control);
        if (!pic) continue;
        pic->setAutoSize(row.autoSize);
        pic->setStretch(row.stretch);
        if (!row.picture.empty()) pic->loadEmbedded(art::pixels(row.picture));
    }
}

void TForm1::bindEvents() {
    onCreate = [this] { FormCreate(); };
    onActivate = [this] { FormActivate(); };
    onPaint = [this] { FormPaint(); };
    onKeyDown = [this](int key) {
        if (!gamepadButton(key)) game.FormKeyDown(key);
    };
    onKeyPress = [this](char key) { game.FormKeyPress(key); };
    picture("Image1").onClick = [this] { Image1Click(); };
    picture("imPause").onClick = [this] { imPauseClick(); };
    picture("imHelp").onClick = [this] { imHelpClick(); };
    picture("imInfo").onClick = [this] { imInfoClick(); };
    picture("imexit").onClick = [this] { imexitClick(); };
    picture("Image2").onClick = [this] { Image2Click(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
    // Out of the player's sight or hands (a game pad gone) a game only pauses, as the Pause
    // button does it.
    app().onHidden = [this] {
        if (Timer1.enabled()) imPauseClick();
    };
    Timer1.idleUntil = [this](uint32_t now) { return game.idleUntil(now); };
}

void TForm1::Timer1Timer() {
    const int32_t steps = game.stepcount;
    game.Timer1Timer();
    if (forms::trace::enabled && game.stepcount == steps + 1) noteFallStep();
}

// The step's ideal time on the rhythm, tickbase plus whole intervals, for the benchmark to
// set against the mark's own timestamp.
void TForm1::noteFallStep() const {
    const auto ideal =
        static_cast<uint32_t>(game.tickbase) +
        static_cast<uint32_t>(game.stepcount - 1) * static_cast<uint32_t>(game.interval);
    forms::trace::note("fallStep", game.stepcount);
    forms::trace::note("fallIdealMs", ideal);
}

void TForm1::FormCreate() {
    auto& sc = *find<forms::PaintBox>("sc");
    sc.setWidth(rules::cols * rules::cellsize + 1);
    sc.setHeight(rules::rows * rules::cellsize + 1);
    // On a touch screen a drag across the well moves the trio a column or a row a cell.
    setGestureArea({sc.left(), sc.top(), sc.left() + rules::cols * rules::cellsize,
                    sc.top() + rules::rows * rules::cellsize},
                   rules::cellsize);
    setColor(forms::black);
    find<forms::Panel>("Panel1")->setColor(previewPanelColor);
}

forms::Picture& TForm1::picture(std::string_view name) const {
    return *find<forms::Picture>(name);
}

void TForm1::sleep(int32_t ms) {
    app().sleep(static_cast<std::uint32_t>(ms));
}
