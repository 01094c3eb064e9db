#pragma once

#include <SDL.h>

#include "forms/rect.h"

namespace forms {

// Copies rect of from (design pixels) onto to with each pixel an s × s block, the rect's
// top-left landing at (left, top) device pixels; whatever falls outside to is left out.
void putScaled(SDL_Surface* from, const Rect& rect, SDL_Surface* to, int s, int left, int top);

}  // namespace forms
