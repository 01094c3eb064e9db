#pragma once

#include "desktop/textlibrary.h"

namespace forms::desktop {

// The font renderer loaded from the shared library file (a name the dynamic loader looks up);
// throws StartupError naming what is missing.
TextLibrary loadTextLibraryFrom(const char* file);

}  // namespace forms::desktop
