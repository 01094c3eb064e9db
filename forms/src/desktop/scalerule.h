#pragma once

// The one rule by which a desktop's dots per inch become the game's whole-number scale, whatever
// the platform that reads them.
namespace forms::desktop {

// 96 dots per inch is 1×: dpi / 96 to the nearest whole number, at least 1. Anything that is not
// a positive finite number (an unset, zero or broken setting) is 1.
int scaleForDpi(double dpi);

}  // namespace forms::desktop
