/*
 * Turns key input into moves of the falling trio. Arrow keys are translated to digit characters,
 * so both kinds of input end in FormKeyPress. The speed keys only change the rhythm that
 * Timer1Timer reads, while turns and shifts change the trio at once. Moves test their target cells
 * in board, which holds none of the trio's stones until it lands.
 */
#include "rules/game.h"

namespace rules {

void Game::FormKeyPress(char key) {
    switch (key) {
        case '0':
        case ' ':
            // The short interval stays in force until land restarts the normal one.
            restartRhythm(dropinterval);
            return;
        case '2':
            dropnow = true;
            return;
        default:
            break;
    }
    // Moves need a falling trio: with none, its cells would lie outside the grids.
    if (current == 0) return;
    switch (key) {
        case '5':
            turn();
            return;
        case '4':
            shiftLeft();
            return;
        case '6':
            shiftRight();
            return;
        default:
            return;
    }
}

void Game::FormKeyDown(int32_t key) {
    switch (key) {
        case vk::up:
            FormKeyPress('5');
            return;
        case vk::left:
            FormKeyPress('4');
            return;
        case vk::right:
            FormKeyPress('6');
            return;
        case vk::down:
            FormKeyPress('2');
            return;
        default:
            return;
    }
}

// Clockwise about the middle stone: left becomes top, top becomes right. The well redraws
// whether or not the turn was possible.
void Game::turn() {
    // The border ring holds 0 and would pass isFreeAt, so the edge rows and columns are excluded
    // by number.
    const bool allowed =
        orient == lying
            ? row != 1 && row != rows && isFreeAt(col, row - 1) && isFreeAt(col, row + 1)
            : col != 1 && col != cols && isFreeAt(col - 1, row) && isFreeAt(col + 1, row);
    if (allowed) {
        orient = 1 - orient;
        // Lying to standing keeps the code, as the first stone goes from left to top. The way back
        // reverses it: 1, 2, 3 from the top lies as 3, 2, 1.
        if (orient == lying) {
            const auto [first, middle, last] = trioColours(current);
            current = makeTrio(last, middle, first);
        }
    }
    host_.zeichnen();
}

void Game::shiftLeft() {
    // A lying trio at col 3 covers columns 2..4, so only column 1 must be free; standing, all
    // three stones enter new cells.
    const bool allowed = orient == lying ? col >= 3 && isFreeAt(col - 2, row)
                                         : col >= 2 && isFreeAt(col - 1, row - 1) &&
                                               isFreeAt(col - 1, row) && isFreeAt(col - 1, row + 1);
    if (!allowed) return;
    --col;
    host_.zeichnen();
}

void Game::shiftRight() {
    const bool allowed = orient == lying ? col <= cols - 2 && isFreeAt(col + 2, row)
                                         : col <= cols - 1 && isFreeAt(col + 1, row - 1) &&
                                               isFreeAt(col + 1, row) && isFreeAt(col + 1, row + 1);
    if (!allowed) return;
    ++col;
    host_.zeichnen();
}

}  // namespace rules
