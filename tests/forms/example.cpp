// Two forms on a real display: the main form counts timer ticks and keys; a click on
// "Frage" opens a modal box whose timer keeps the main form's counter running behind it.
// Its answer appears on the main form. Run under X (or Xvfb with xdotool).
#include <cstdio>
#include <string>

#include "forms/forms.h"

namespace {

using forms::rgb;

constexpr forms::Color orange = rgb(255, 151, 64);
constexpr forms::Color blue = rgb(0, 0, 255);

// The form keeps the label it makes; callers get only a reference, to hang a click handler on or
// to keep as a pointer. The width and height passed in may be 0, since a label sizes itself to its
// caption.
forms::Label& textLabel(forms::Form& form, const char* name, forms::Bounds at, std::string text,
                        forms::Color ink, forms::Color ground) {
    auto& label = form.add<forms::Label>(name, at);
    label.setFont({.height = 19, .bold = true, .color = ink});
    label.setColor(ground);
    label.setCaption(std::move(text));
    return label;
}

class MainForm : public forms::Form {
  public:
    // Takes the box as a reference to a pointer because the question box does not exist yet when
    // this form is made. The pointer is read only on a click, by which time main() has filled it
    // in.
    MainForm(forms::Application& app, forms::Form*& box)
        : Form(app, {.caption = "forms example",
                     .clientWidth = 320,
                     .clientHeight = 160,
                     .color = forms::black}),
          box_(box) {
        auto& ask = textLabel(*this, "ask", {16, 16, 0, 0}, " Frage ", orange, blue);
        ask.setCursor(forms::Cursor::hand);
        ask.onClick = [this] { askQuestion(); };
        ticks_ = &textLabel(*this, "ticks", {16, 56, 0, 0}, "Ticks: 0", forms::white, forms::black);
        answer_ =
            &textLabel(*this, "answer", {16, 88, 0, 0}, "Antwort: -", forms::white, forms::black);
        keys_ = &textLabel(*this, "keys", {16, 120, 0, 0}, "Taste: -", forms::white, forms::black);
        auto& timer = addTimer("Timer1", 100);
        // The count is raised before it is shown, so the first tick reads "Ticks: 1".
        timer.onTimer = [this] { ticks_->setCaption("Ticks: " + std::to_string(++count_)); };
        timer.setEnabled(true);
        onKeyDown = [this](int vk) { keys_->setCaption("Taste: " + std::to_string(vk)); };
        onKeyPress = [this](char c) { keys_->setCaption(std::string("Zeichen: ") + c); };
        onActivate = [] { std::puts("main form activated"); };
    }

  private:
    void askQuestion() {
        // Comes back only after a label in the box has set a modal result. Whatever is not ok
        // counts as "Abbrechen".
        const auto result = box_->showModal();
        answer_->setCaption(result == forms::ModalResult::ok ? "Antwort: OK"
                                                             : "Antwort: Abbrechen");
        std::printf("modal result %d\n", static_cast<int>(result));
        // Into a pipe or file stdout is fully buffered, so without the flush a script watching the
        // output would not see the result until the program ends.
        std::fflush(stdout);
    }

    forms::Form*& box_;
    forms::Label* ticks_;
    forms::Label* answer_;
    forms::Label* keys_;
    int count_ = 0;
};

class QuestionBox : public forms::Form {
  public:
    explicit QuestionBox(forms::Application& app)
        : Form(app, {.caption = "Frage", .clientWidth = 237, .clientHeight = 83, .color = orange}) {
        textLabel(*this, "Label1", {8, 8, 0, 0}, "Spiel wirklich beenden?", blue, orange);
        auto& ok = textLabel(*this, "Label2", {32, 48, 0, 0}, " OK ", orange, blue);
        ok.setCursor(forms::Cursor::hand);
        ok.onClick = [this] { setModalResult(forms::ModalResult::ok); };
        auto& cancel = textLabel(*this, "Label3", {96, 48, 0, 0}, " Abbrechen ", orange, blue);
        cancel.setCursor(forms::Cursor::hand);
        cancel.onClick = [this] { setModalResult(forms::ModalResult::cancel); };
        // The size is asked for at each painting, so the frame follows the client area.
        onPaint = [this] {
            canvas().pen.color = rgb(96, 96, 255);
            canvas().rectangle(0, 0, clientWidth(), clientHeight());
        };
    }
};

}  // namespace

int main() {
    return forms::Application::main("forms_example", [](forms::Application& app) {
        // Static because the main form keeps a reference to this pointer long after the lambda has
        // returned; a plain local would leave it dangling.
        static forms::Form* box = nullptr;
        // The main form is made while the pointer is still null. The assignment on the next line
        // reaches it through the reference; passed by value, the pointer would stay null there.
        app.createForm<MainForm>(box);
        box = &app.createForm<QuestionBox>();
    });
}
