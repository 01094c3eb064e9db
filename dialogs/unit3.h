// The help window: the rules text, the keys and what a skull stone and a line look like.
#pragma once

#include "forms/application.h"
#include "forms/form.h"

class TForm3 : public forms::Form {
  public:
    explicit TForm3(forms::Application& app);

    void FormPaint();
    // The close picture: the window's only control that closes it.
    void Image6Click();
};
