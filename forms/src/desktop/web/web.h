#pragma once

#include <string>

// What the browser's desktop files share.
namespace forms::desktop {

// Starts fetching the font renderer once what was drawn is painted, unless it is here or on its
// way.
void startLoadingTextRenderer();

// Ends the program with the page saying why: the browser's build catches no exception (catching
// costs size and speed there), so an error met while the game runs ends it here.
void endWithError(const std::string& message);

}  // namespace forms::desktop
