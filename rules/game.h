#pragma once

#include <array>
#include <cstdint>

#include "rules/cell.h"
#include "rules/constants.h"
#include "rules/host.h"
#include "rules/trio.h"

namespace rules {

// A cell grid indexed [col][row].
using Grid = std::array<std::array<int32_t, gridsize>, gridsize>;

// The whole game: the well, the falling and the next trio, the counters and the step rhythm.
// The main window owns one, draws from `board`, `current`, `col`, `row` and `orient`, keeps the
// screen's memory in `shown`, and sets `paused`. Nothing here allocates.
class Game {
  public:
    explicit Game(Host& host) : host_(host) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Grid board{};
    Grid shown{};
    Grid saved{};

    int32_t current = 0;  // trio code of the falling trio, 0 while none falls
    int32_t col = 0;      // middle stone of the falling trio
    int32_t row = 0;
    int32_t orient = 0;  // lying or standing
    int32_t nextpiece = 0;
    int32_t stepcount = 0;  // fall steps since tickbase
    int32_t interval = 0;   // milliseconds between fall steps
    int32_t tickbase = 0;   // tick counter reading at which the rhythm began
    bool dropnow = false;   // take one step at the next tick
    bool paused = false;
    int32_t level = 0;
    int32_t blocks = 0;  // skull stones placed at the start of the level
    int32_t lines = 0;   // trios handed out in this level
    int64_t score = 0;

    // Skull stones left in the well.
    int32_t blcounter() const;
    // Hide the well behind random stones (pause, game over), keeping it in `saved`.
    void zudecken();
    // Bring back the well that zudecken hid.
    void aufdecken();
    // Empty the playing field.
    void clearField();
    // Stop the timer and hide the well behind the cover.
    void pause();
    // Bring the well back and start the rhythm afresh: the trio takes its first step at once.
    void resume();

    void neuesspiel();
    void neueslevel();
    // Hand out the next trio, or end the game when its start cells are taken.
    void thenext();
    // Let loose stones fall and clear lines until the well is still, then pay for skulls.
    void weg();

    // One tick of the game timer.
    void Timer1Timer();
    // The tick counter reading before which a tick finds nothing to do: the next fall step's
    // time, or now when the next tick has work. The window sleeps through the ticks between.
    // A step time that has passed is given as it is, for a tick since then still owes it.
    uint32_t idleUntil(uint32_t now) const;
    void FormKeyPress(char key);
    void FormKeyDown(int32_t key);

    // A random integer in 0..n-1.
    int32_t random(int32_t n);

    // Start the fall rhythm afresh from the tick counter's reading now (level start, landing,
    // drop, resume).
    void restartRhythm(int32_t newInterval);

    // Cells of the falling trio's first, middle and last stone.
    std::array<Cell, 3> currentCells() const { return trioCells(col, row, orient); }

  private:
    void fillLowerRows();
    void placeSkulls();
    void drawNextPiece();

    bool fallPass();
    bool matchPass();

    bool stepDue(uint32_t now) const;
    void step();
    bool canFall() const;
    void land();

    void turn();
    void shiftLeft();
    void shiftRight();
    bool isFreeAt(int32_t c, int32_t r) const { return isFree(board[c][r]); }

    void repaintAll();

    Host& host_;
};

}  // namespace rules
