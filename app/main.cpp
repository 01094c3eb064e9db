// Morbela: creates the main window and the four dialogs, then runs until the main window closes.
#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "dialogs/unit4.h"
#include "dialogs/unit5.h"
#include "forms/application.h"
#include "mainwindow/unit1.h"

int main() {
    return forms::Application::main("Morbela", [](forms::Application& app) {
        auto& form1 = app.createForm<TForm1>();
        auto& form2 = app.createForm<TForm2>();
        auto& form3 = app.createForm<TForm3>();
        auto& form4 = app.createForm<TForm4>([&form1] { return form1.game.score; });
        auto& form5 = app.createForm<TForm5>();
        form1.useDialogs({&form2, &form3, &form4, &form5});
    });
}
