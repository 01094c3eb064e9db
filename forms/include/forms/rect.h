#pragma once

#include <algorithm>

namespace forms {

// Edges in pixels; right and bottom are exclusive, as in every canvas operation.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool empty() const { return right <= left || bottom <= top; }
    constexpr bool contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    constexpr Rect moved(int dx, int dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    constexpr Rect intersected(const Rect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    constexpr Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Place and size of a control, as a window's layout table gives them.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr Rect rect() const { return {left, top, left + width, top + height}; }
    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace forms
