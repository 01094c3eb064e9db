// The two-pixel raised edge every window of the game paints first: light at the top and
// left, dark at the bottom and right.
#pragma once

#include "forms/canvas.h"
#include "forms/color.h"

constexpr forms::Color frameLight = forms::rgb(96, 96, 255);
constexpr forms::Color frameDark = forms::rgb(0, 0, 204);

// Paints the frame of a window of the given client size onto its canvas. A line stops
// before its end point, so the corners (w-1, 0), (0, h-1), (w-2, 1) and (1, h-2) keep the
// window's background.
void paintWindowFrame(forms::Canvas& canvas, int width, int height);
