"""Cuts a TrueType font down to the characters the game can show and names it anew.

usage: subset_font.py <font.ttf> <out.ttf> <new family name>

The glyphs keep their outlines, hinting instructions and metrics, and the kerning stays in
both places a renderer may read it (GPOS for HarfBuzz, the legacy 'kern' table for FreeType
alone), so the cut font draws every kept character pixel for pixel as the original does.

The fonts are under the SIL Open Font License with Reserved Font Names: a cut font is a
Modified Version and must not carry them. The family takes the new name; the copyright notice
and the licence entries stay as they are.
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Latin-1 entire (German with its umlauts and ß, ©, the no-break space), the punctuation of
# typeset German and English text, and the euro sign.
CHARACTERS = [
    *range(0x20, 0x7F),
    *range(0xA0, 0x100),
    0x2013, 0x2014,  # en and em dash
    0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,  # quotation marks
    0x2039, 0x203A,  # single guillemets (the double ones are Latin-1)
    0x2022, 0x2026,  # bullet, ellipsis
    0x20AC,  # euro
]

RESERVED_NAMES = ("Liberation", "Arimo")

COPYRIGHT, FAMILY, UNIQUE_ID, FULL_NAME, VERSION = 0, 1, 3, 4, 5
TRADEMARK, DESCRIPTION, LICENCE, LICENCE_URL = 7, 10, 13, 14
TYPOGRAPHIC_FAMILY = 16
KEPT_AS_THEY_ARE = {COPYRIGHT, LICENCE, LICENCE_URL}


def cut(font):
    options = subset.Options()
    options.hinting = True
    options.hinting_tables = ["*"]
    options.legacy_kern = True
    options.notdef_outline = True
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.drop_tables += ["FFTM"]  # FontForge's timestamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)


def rename(font, family):
    names = font["name"]
    old = names.getDebugName(TYPOGRAPHIC_FAMILY) or names.getDebugName(FAMILY)
    replacements = [(old, family), (old.replace(" ", ""), family.replace(" ", ""))]
    for record in names.names:
        if record.nameID in KEPT_AS_THEY_ARE:
            continue
        text = record.toUnicode()
        for before, after in replacements:
            text = text.replace(before, after)
        record.string = text
    full_name = names.getDebugName(FULL_NAME)
    version = names.getDebugName(VERSION)
    description = (f"{family}: the characters the game Morbela shows, cut from a font under "
                   "the SIL Open Font License 1.1 (copyright as noted).")
    for record in names.names:
        if record.nameID == UNIQUE_ID:
            record.string = f"{full_name}; {version}"
        elif record.nameID == DESCRIPTION:
            record.string = description
    # The mark the notice is about is no longer the font's name.
    names.removeNames(nameID=TRADEMARK)


def reserved_names_left(font):
    return [(r.nameID, r.toUnicode()) for r in font["name"].names
            if r.nameID not in KEPT_AS_THEY_ARE
            and any(reserved in r.toUnicode() for reserved in RESERVED_NAMES)]


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__.split("\n\n")[1])
    source, target, family = argv[1:]
    font = TTFont(source, recalcTimestamp=False)  # the same input gives the same bytes
    missing = [c for c in CHARACTERS if c not in font.getBestCmap()]
    if missing:
        sys.exit(f"{source} lacks " + ", ".join(f"U+{c:04X}" for c in missing))
    cut(font)
    rename(font, family)
    left = reserved_names_left(font)
    if left:
        sys.exit(f"{source}: a reserved name is left in the name table: {left}")
    font.save(target)


if __name__ == "__main__":
    main(sys.argv)
