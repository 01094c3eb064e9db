/*
 * Creates a form's controls row by row from a layout table and looks up each row's name in the
 * style tables to dress the new control. Labels and pictures have separate tables, joined to the
 * layout by name alone. A row without a style entry stays as forms::createControl made it, to be
 * filled in later by the dialog.
 */
#include "dialogs/dialoglayout.h"

#include <algorithm>

#include "art/art.h"
#include "forms/application.h"
#include "forms/label.h"

namespace dialogs {

namespace {

void style(forms::Label& label, const LabelStyle& s) {
    label.setFont({.family = "Arial",
                   .height = s.fontHeight,
                   .bold = s.bold,
                   .underline = s.underline,
                   .color = s.color});
    label.setColor(s.background);
    switch (s.sizing) {
        case Sizing::toText:
            break;
        case Sizing::wrapInWidth:
            label.setWordWrap(true);  // within the width the layout gives
            break;
        case Sizing::centredInWidth:
            // Wrapped within the layout's width like the texts above: the label keeps its auto
            // size and measures only when first shown; a title is one line.
            label.setWordWrap(true);
            label.setAlignment(forms::Alignment::center);
            break;
    }
    label.setCaption(s.caption);
}

template <class Style>
const Style* styleOf(std::span<const Style> styles, std::string_view name) {
    // The first entry with the name wins. The returned pointer leads into the caller's table, so
    // it must not outlive that table.
    const auto it = std::find_if(styles.begin(), styles.end(),
                                 [name](const Style& s) { return s.name == name; });
    return it == styles.end() ? nullptr : &*it;
}

}  // namespace

void loadArt(forms::Picture& picture, std::string_view art) {
    if (picture.loadEmbedded(art::pixels(art))) return;
    throw forms::StartupError("the built-in picture \"" + std::string(art) + "\" is missing");
}

void createControls(forms::Form& form, std::span<const forms::ControlSpec> layout,
                    std::span<const LabelStyle> labels, std::span<const PictureStyle> pictures) {
    for (const auto& row : layout) {
        forms::Control& control = forms::createControl(form, row);
        if (const auto* s = styleOf(labels, row.name)) {
            // The reference cast throws std::bad_cast when a label style names a control of
            // another kind, so a mismatch between the tables ends construction instead of passing
            // unnoticed.
            style(dynamic_cast<forms::Label&>(control), *s);
        }
        if (const auto* p = styleOf(pictures, row.name)) {
            auto& picture = dynamic_cast<forms::Picture&>(control);
            loadArt(picture, p->art);
            picture.setStretch(p->stretch);
            picture.setTransparent(p->transparent);
        }
    }
}

}  // namespace dialogs
