// The help window: the rules text, the keys and what a skull stone and a line look like.
#pragma once

#include "dialogs/dialog.h"
#include "forms/application.h"

class TForm3 : public dialogs::Dialog {
  public:
    explicit TForm3(forms::Application& app);

    // The close picture: the window's only control that closes it.
    void Image6Click();
};
