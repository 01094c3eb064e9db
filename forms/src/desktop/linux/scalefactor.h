#pragma once

// How an X11 desktop says how much larger windows should be, read without a display.
namespace forms::desktop {

// The integer factor windows are to be scaled by: GDK_SCALE when it is a whole number of at
// least 1, else the Xft.dpi resource of the X resource string by the common rule (scalerule.h);
// 1 when neither says anything usable. Either may be null.
int scaleFactor(const char* gdkScale, const char* xResources);

}  // namespace forms::desktop
