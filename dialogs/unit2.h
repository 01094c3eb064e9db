// The about box: logo, version, maker, and the mail and web links.
#pragma once

#include "forms/application.h"
#include "forms/form.h"

class TForm2 : public forms::Form {
  public:
    explicit TForm2(forms::Application& app);

    // The logo: the same picture as the main window's.
    void FormCreate();
    void FormPaint();
    // Mail to the maker.
    void Label3Click();
    // The maker's web site.
    void Label4Click();
    // OK: closes the box.
    void Label5Click();
};
