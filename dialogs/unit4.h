// The game-over box: shows the score the game ended with.
#pragma once

#include <cstdint>
#include <functional>

#include "dialogs/dialog.h"
#include "forms/application.h"

class TForm4 : public dialogs::Dialog {
  public:
    // score is read on every activation, so each showing tells the score of its moment.
    TForm4(forms::Application& app, std::function<std::int64_t()> score);

    // Label3 := the score's low 32 bits as a signed decimal; Label5 := "".
    void FormActivate();
    // OK: closes the box.
    void Label6Click();

  private:
    std::function<std::int64_t()> score_;
};
