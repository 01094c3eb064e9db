// The well on the screen: grid lines, one stone picture per cell, the falling trio on top.
// The screen keeps no copy of the well; `shown` remembers what each cell shows.
#include <array>
#include <string>

#include "dialogs/windowframe.h"
#include "mainwindow/unit1.h"
#include "rules/constants.h"

namespace {

using rules::cellsize;

// Neighbouring cells share their grid lines.
forms::Rect gridRect(int32_t c, int32_t r) {
    return {(c - 1) * cellsize, (r - 1) * cellsize, c * cellsize + 1, r * cellsize + 1};
}

// The inside of the grid rectangle.
forms::Rect pictureRect(int32_t c, int32_t r) {
    return {(c - 1) * cellsize + 1, (r - 1) * cellsize + 1, c * cellsize, r * cellsize};
}

}  // namespace

void TForm1::FormPaint() {
    paintWindowFrame(canvas(), clientWidth(), clientHeight());
    auto& well = find<forms::PaintBox>("sc")->canvas();
    well.pen.color = rules::gridcolor;
    for (int32_t c = 1; c <= rules::cols; ++c) {
        for (int32_t r = 1; r <= rules::rows; ++r)
            well.rectangle(gridRect(c, r));
    }
    for (int32_t c = 1; c < rules::gridsize; ++c) {
        for (int32_t r = 1; r < rules::gridsize; ++r)
            game.shown[c][r] = -1;
    }
    zeichnen();
}

void TForm1::zeichnen() {
    rules::Grid composed;
    for (int32_t c = 1; c <= rules::cols; ++c) {
        for (int32_t r = 1; r <= rules::rows; ++r)
            composed[c][r] = game.board[c][r];
    }
    if (game.current > 0) {
        const auto colours = rules::trioColours(game.current);
        const auto cells = game.currentCells();
        for (std::size_t i = 0; i < cells.size(); ++i)
            composed[cells[i].col][cells[i].row] = colours[i];
    }
    auto& well = find<forms::PaintBox>("sc")->canvas();
    for (int32_t c = 1; c <= rules::cols; ++c) {
        for (int32_t r = 1; r <= rules::rows; ++r) {
            const int32_t code = composed[c][r];
            if (code == game.shown[c][r]) continue;
            if (const auto* stone = stonePicture(code)) {
                const forms::Rect whole{0, 0, stone->pictureWidth(), stone->pictureHeight()};
                well.copyRect(pictureRect(c, r), stone->bitmapCanvas(), whole);
            }
            game.shown[c][r] = code;
        }
    }
}

const forms::Picture* TForm1::stonePicture(int32_t code) const {
    // A code without a picture cannot occur; should it, the cell is left as it is.
    return find<forms::Picture>("i" + std::to_string(code));
}
