#include "rules/game.h"

namespace rules {

void Game::pause() {
    host_.setTimerEnabled(false);
    zudecken();
    paused = true;
}

void Game::resume() {
    paused = false;
    aufdecken();
    // A drop that was under way before the pause is not continued.
    restartRhythm(startinterval);
    host_.setTimerEnabled(true);
}

}  // namespace rules
