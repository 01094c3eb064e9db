// The about box: logo, version, maker, and the mail and web links.
#pragma once

#include "dialogs/dialog.h"
#include "forms/application.h"

class TForm2 : public dialogs::Dialog {
  public:
    explicit TForm2(forms::Application& app);

    // The logo: the same picture as the main window's.
    void FormCreate();
    // Mail to the maker.
    void Label3Click();
    // The maker's web site.
    void Label4Click();
    // OK: closes the box.
    void Label5Click();
};
