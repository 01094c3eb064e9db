// The confirmation box: a question put into Label1 by the caller, OK or Abbrechen.
#pragma once

#include "forms/application.h"
#include "forms/form.h"

class TForm5 : public forms::Form {
  public:
    explicit TForm5(forms::Application& app);

    void FormPaint();
    // OK: the modal showing ends with ModalResult::ok.
    void Label2Click();
    // Abbrechen: the modal showing ends with ModalResult::cancel.
    void Label3Click();
};
