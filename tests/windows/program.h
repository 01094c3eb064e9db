#pragma once

#include <cstdint>
#include <functional>

#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "dialogs/unit4.h"
#include "dialogs/unit5.h"
#include "forms/forms.h"
#include "mainwindow/unit1.h"

// The five windows as the program creates them, the dialogs handed to the main window; none
// shown yet.
struct ProgramWindows {
    explicit ProgramWindows(forms::ScreenOptions options = {}) : app(options) {
        form1.useDialogs({&form2, &form3, &form4, &form5});
    }
    forms::Application app;
    TForm1& form1 = app.createForm<TForm1>();
    TForm2& form2 = app.createForm<TForm2>();
    TForm3& form3 = app.createForm<TForm3>();
    TForm4& form4 = app.createForm<TForm4>([this] { return form1.game.score; });
    TForm5& form5 = app.createForm<TForm5>();

    // Runs the event loop until the condition holds or the time is up.
    bool runUntil(const std::function<bool()>& done, std::uint32_t ms = 3000) {
        const std::uint32_t start = forms::tickCount();
        while (!done()) {
            if (forms::tickCount() - start > ms) return false;
            app.handleNextEvents(10);
        }
        return true;
    }
};
