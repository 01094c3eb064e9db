// What the four dialogs share: their colours and the tables their controls are built from.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "forms/color.h"
#include "forms/form.h"
#include "forms/layout.h"
#include "forms/picture.h"

namespace dialogs {

// The words the layout tables are written in.
using forms::ControlKind;
using forms::ControlSpec;
using forms::Cursor;

constexpr forms::Color lightOrange = forms::rgb(255, 151, 64);
constexpr forms::Color blue = forms::rgb(0, 0, 255);
constexpr forms::Color silver = forms::rgb(192, 192, 192);

// How a label takes its size from its text.
enum class Sizing {
    toText,         // as wide and high as its one line
    wrapInWidth,    // the layout's width, as high as its wrapped lines
    centredInWidth  // the layout's width, as high as its lines (a title: one), the text centred
};

// Text, font and colours of one label of a layout table. Every dialog text is Arial.
struct LabelStyle {
    std::string_view name;
    std::string caption;  // UTF-8
    int fontHeight;       // pixels per em
    bool bold;
    bool underline;
    forms::Color color;
    forms::Color background;
    Sizing sizing = Sizing::toText;
};

// A picture of a layout table and the artwork it shows.
struct PictureStyle {
    std::string_view name;
    std::string_view art;
    bool stretch = false;
    bool transparent = false;
};

// A control's click event and the form's handler for it.
template <class F>
struct ClickBinding {
    std::string_view control;
    void (F::*handler)();
};

// Creates the controls in table order (later ones lie on top) and gives the labels and
// pictures named in the style tables their texts, fonts and artwork.
void createControls(forms::Form& form, std::span<const forms::ControlSpec> layout,
                    std::span<const LabelStyle> labels, std::span<const PictureStyle> pictures);

// Loads the named artwork into a picture; the artwork is part of the binary, so a missing
// picture is a broken build and stops the start.
void loadArt(forms::Picture& picture, std::string_view art);

template <class F>
void bindClicks(F& form, std::span<const ClickBinding<F>> bindings) {
    for (const auto& binding : bindings) {
        form.findComponent(binding.control)->onClick = [&form, handler = binding.handler] {
            (form.*handler)();
        };
    }
}

}  // namespace dialogs
