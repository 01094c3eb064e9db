/*
 * Draws the frame as eight one-pixel lines, four light ones and then four dark ones.
 */
#include "dialogs/windowframe.h"

void paintWindowFrame(forms::Canvas& canvas, int width, int height) {
    const int w = width;
    const int h = height;
    auto line = [&canvas](int x0, int y0, int x1, int y1) {
        canvas.moveTo(x0, y0);
        canvas.lineTo(x1, y1);
    };

    canvas.pen.color = frameLight;
    line(0, 0, w - 1, 0);
    line(0, 0, 0, h - 1);
    line(1, 1, w - 2, 1);
    line(1, 1, 1, h - 2);

    canvas.pen.color = frameDark;
    // Dark lines start at the bottom right corner and run back; at width 10 this one covers x = 9
    // down to 1.
    line(w - 1, h - 1, 0, h - 1);
    line(w - 1, h - 1, w - 1, 0);
    line(w - 2, h - 2, 1, h - 2);
    line(w - 2, h - 2, w - 2, 1);
}
