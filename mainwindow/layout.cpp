#include "mainwindow/layout.h"

#include <array>

#include "art/art.h"
#include "rules/constants.h"

namespace unit1 {

namespace {

using forms::ControlKind;
using forms::Cursor;

// Artwork that is never displayed; code finds it by name. Where it sits does not matter.
constexpr ControlRow artwork(std::string_view name) {
    return {{name, ControlKind::picture, {}, false}, name, true};
}

// A caption picture showing the artwork of its own name.
constexpr ControlRow caption(std::string_view name, int left, int top) {
    return {{name, ControlKind::picture, {left, top, 0, 0}}, name, true};
}

// A picture button; the side buttons get their faces from the game's state.
constexpr ControlRow button(std::string_view name, int left, int top, std::string_view face = {}) {
    return {{name, ControlKind::picture, {left, top, 0, 0}, true, Cursor::hand}, face, true};
}

// A counter surface, as wide as its display's digits.
constexpr ControlRow counter(std::string_view name, int left, int top, int display) {
    return {{name,
             ControlKind::picture,
             {left, top, rules::digits[display] * art::glyphWidth, art::glyphHeight}}};
}

constexpr ControlRow previewCell(std::string_view name, int left, int top) {
    return {{name,
             ControlKind::picture,
             {left, top, art::stoneSize, art::stoneSize},
             true,
             Cursor::arrow,
             "Panel1"}};
}

constexpr auto rows = std::to_array<ControlRow>({
    // The well's drawing surface; its size comes from the well's constants at creation.
    {{"sc", ControlKind::paintBox, {128, 8, 0, 0}, false}},
    artwork("i3"),
    artwork("i1"),
    artwork("i2"),
    button("Image1", 8, 152, "Image1"),
    artwork("i0"),
    artwork("i5"),
    artwork("i6"),
    artwork("i7"),
    button("imPause", 8, 203),
    button("imHelp", 8, 254),
    button("imInfo", 8, 305),
    caption("Image5", 400, 8),
    caption("Image6", 400, 166),
    caption("Image7", 400, 87),
    caption("Image8", 400, 245),
    button("imexit", 8, 356),
    caption("Image10", 400, 324),
    artwork("z0"),
    artwork("z1"),
    artwork("z2"),
    artwork("z3"),
    artwork("z4"),
    artwork("z5"),
    artwork("z6"),
    artwork("z7"),
    artwork("z8"),
    artwork("z9"),
    counter("an1", 433, 50, rules::display::level),
    counter("an2", 433, 128, rules::display::lines),
    counter("an3", 441, 208, rules::display::blocks),
    counter("an4", 404, 287, rules::display::score),
    // One column narrower than the logo: its rightmost column is cut off.
    {{"Image2", ControlKind::picture, {8, 8, 112, 135}, true, Cursor::hand}, "Image2"},
    artwork("p1"),
    artwork("h1"),
    artwork("n1"),
    artwork("e1"),
    artwork("e2"),
    artwork("n2"),
    artwork("h2"),
    artwork("p2"),
    {{"Panel1", ControlKind::panel, {413, 366, 85, 33}}},
    {{"Image3", ControlKind::picture, {0, 0, 85, 33}, true, Cursor::arrow, "Panel1"},
     "Image3",
     false,
     true},
    previewCell("in1", 4, 4),
    previewCell("in2", 30, 4),
    previewCell("in3", 56, 4),
});

}  // namespace

std::span<const ControlRow> layout() {
    return rows;
}

}  // namespace unit1
