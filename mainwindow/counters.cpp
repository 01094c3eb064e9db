// The four counters, drawn with digit pictures into their surfaces, which keep them.
#include <algorithm>
#include <string>

#include "mainwindow/unit1.h"
#include "rules/constants.h"

void TForm1::anzeige(int32_t display, int32_t value) {
    const int32_t n = rules::digits[display];
    // With three digits the loop reaches 1000 and the limit becomes 999: 1234 shows as 999, -5 as
    // 0.
    int32_t largest = 1;
    for (int32_t k = 0; k < n; ++k)
        largest *= 10;
    --largest;
    value = std::clamp(value, 0, largest);

    auto& surface = picture("an" + std::to_string(display)).canvas();
    // Draws from the rightmost place, so 42 on three digits becomes 042; the leading zeros cover
    // what a longer value left.
    for (int32_t k = n; k >= 1; --k) {
        const auto& glyph = picture("z" + std::to_string(value % 10));
        const int w = glyph.pictureWidth();
        const int h = glyph.pictureHeight();
        surface.copyRect({(k - 1) * w, 0, k * w, h}, glyph.bitmapCanvas(), {0, 0, w, h});
        value /= 10;
    }
}
