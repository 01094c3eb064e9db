#pragma once

#include <string>

#include "forms/color.h"

namespace forms {

// "Arial" (and any other family) is drawn with the embedded Liberation Sans, which has
// Arial's metrics. The height is in pixels per em.
struct Font {
    std::string family = "Arial";
    int height = 13;
    bool bold = false;
    bool underline = false;
    Color color = black;

    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace forms
