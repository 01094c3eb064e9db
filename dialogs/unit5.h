// The confirmation box: a question put into Label1 by the caller, OK or Abbrechen.
#pragma once

#include "dialogs/dialog.h"
#include "forms/application.h"

class TForm5 : public dialogs::Dialog {
  public:
    explicit TForm5(forms::Application& app);

    // OK: the modal showing ends with ModalResult::ok.
    void Label2Click();
    // Abbrechen: the modal showing ends with ModalResult::cancel.
    void Label3Click();
};
