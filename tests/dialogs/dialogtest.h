// A running application with a main window beneath the dialog under test, and the user's
// hand: clicks, pointer moves and window events go through the SDL event queue.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "art/art.h"
#include "forms/forms.h"
#include "input.h"

inline constexpr forms::Color lightOrange = forms::rgb(255, 151, 64);
inline constexpr forms::Color blue = forms::rgb(0, 0, 255);
inline constexpr forms::Color silver = forms::rgb(192, 192, 192);

// A label as the user sees it: place, text, font, colours and pointer.
struct LabelCase {
    std::string name;
    int left;
    int top;
    std::string caption;
    int fontHeight;
    bool bold;
    bool underline;
    forms::Color color;
    forms::Color background;
    forms::Cursor cursor = forms::Cursor::arrow;

    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
};

inline std::string labelCaseName(const testing::TestParamInfo<LabelCase>& info) {
    return info.param.name;
}

class DialogTest : public testing::Test {
  public:
    forms::Application app;
    forms::Form& mainWindow = app.createForm<forms::Form>(forms::FormOptions{
        .caption = "Morbela", .clientWidth = 521, .clientHeight = 410, .color = forms::black});

    void showNow(forms::Form& form) {
        form.show();
        app.processPendingEvents();
    }

    // Presses and releases the left button over the control's centre.
    static void click(const forms::Form& form, std::string_view control) {
        pushClick(form, control);
    }

    forms::Cursor cursorOver(const forms::Form& form, int x, int y) {
        pushMotion(form, x, y);
        app.processPendingEvents();
        return app.currentCursor();
    }

    static void pushWindowClose(const forms::Form& form) {
        pushWindowEvent(form, SDL_WINDOWEVENT_CLOSE);
    }

    // Shows the form modally; once it is painted, whileShown runs (to look at it and to
    // click). A showing that does not end soon after fails the test instead of hanging.
    forms::ModalResult showModalWhile(forms::Form& form, const std::function<void()>& whileShown) {
        forms::Timer probe(app, "probe", 1);
        int ticks = 0;
        probe.onTimer = [&] {
            if (++ticks == 1) return whileShown();
            if (ticks < 500) return;
            ADD_FAILURE() << "the modal showing did not end";
            probe.setEnabled(false);
            form.close();
        };
        probe.setEnabled(true);
        return form.showModal();
    }

    // The artwork as decoded pixels, to compare the screen with.
    forms::Picture& reference(std::string_view art) {
        auto& picture = mainWindow.add<forms::Picture>("reference" + std::to_string(++references_),
                                                       forms::Bounds{});
        picture.setVisible(false);
        EXPECT_TRUE(picture.load(art::pixels(art))) << art;
        return picture;
    }

    // Every pixel of the picture appears unchanged at (left, top) of the form.
    void expectPictureAt(const forms::Form& form, std::string_view art, int left, int top) {
        forms::Picture& ref = reference(art);
        int wrong = 0;
        for (int y = 0; y < ref.pictureHeight(); ++y) {
            for (int x = 0; x < ref.pictureWidth(); ++x) {
                if (form.pixel(left + x, top + y) != ref.canvas().pixel(x, y)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << art << " differs in " << wrong << " pixels";
    }

    static bool containsColor(const forms::Form& form, const forms::Rect& r, forms::Color c) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (form.pixel(x, y) == c) return true;
            }
        }
        return false;
    }

    // Checks a shown label: its place, text and font, its background at its top-left
    // pixel, text pixels in the font colour, and the pointer over it.
    void expectLabel(forms::Form& form, const LabelCase& c) {
        const auto* label = form.find<forms::Label>(c.name);
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->left(), c.left);
        EXPECT_EQ(label->top(), c.top);
        EXPECT_EQ(label->caption(), c.caption);
        EXPECT_EQ(label->font().family, "Arial");
        EXPECT_EQ(label->font().height, c.fontHeight);
        EXPECT_EQ(label->font().bold, c.bold);
        EXPECT_EQ(label->font().underline, c.underline);
        EXPECT_EQ(form.pixel(c.left, c.top), c.background);
        if (!c.caption.empty()) {
            EXPECT_TRUE(containsColor(form, label->formRect(), c.color)) << "no text pixel";
            EXPECT_EQ(cursorOver(form, label->left() + label->width() / 2,
                                 label->top() + label->height() / 2),
                      c.cursor);
        }
    }

  private:
    int references_ = 0;
};
