/*
 * Checks the game's pictures pixel by pixel: embedded copies must match the PNG files in the
 * source tree, and stones, skulls, greyed faces, digits, words and icons must follow their drawing
 * rules. Tests decode pictures into Decoded grids and compare them with colours computed here or
 * with a related picture. Parameterised suites take their cases from constant tables here or from
 * lists in namespace art, so no test depends on another having run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "art/art.h"
#include "art/contact.h"
#include "decode.h"

namespace art {
// Test names carry the parameter: its name, not its bytes (a pointer differs in every build).
void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.name << " " << picture.width << "x" << picture.height;
}
}  // namespace art

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr Rgb typeBlue{8, 40, 192};
constexpr int face = 2;  // the face is the 21 x 21 square at (2, 2)
constexpr int faceSize = 21;

// Columns and rows 2..22 count as face; 23 is already bevel.
bool inFace(int x, int y) {
    return x >= face && x < face + faceSize && y >= face && y < face + faceSize;
}

// Blue type on a red-to-amber ground: a pixel leans blue where the type covers it.
bool bluish(Rgb c) {
    return c.b > c.r;
}

// The names are near misses: i4 falls between the plain stones i1..i3 and the skulls i5..i7, I1
// differs only in case, and z10 runs past the last digit.
TEST(ArtLookup, UnknownNamesGiveNoPixels) {
    for (const char* name : {"", "i4", "I1", "z10", "contact-sheet", "i1.png"}) {
        EXPECT_FALSE(art::pixels(name).whole()) << name;
    }
}

TEST(Contact, PrintedWebAddressDropsSchemeAndSlash) {
    EXPECT_EQ(art::contact::printedWeb(), "morbela.example");
}

class EveryPicture : public testing::TestWithParam<art::Picture> {};

// The build decodes the pictures; what it embeds must be the committed PNG, pixel for pixel.
TEST_P(EveryPicture, IsEmbeddedAtItsSizeAsCommitted) {
    const auto picture = decodeEmbedded(std::string(GetParam().name));
    EXPECT_EQ(picture.width, GetParam().width);
    EXPECT_EQ(picture.height, GetParam().height);
    const auto committed =
        decodeFile(std::string(ART_SOURCE_DIR) + "/" + std::string(GetParam().name) + ".png");
    // Comparing inside EXPECT_TRUE reports a mismatch without printing the pixel lists.
    EXPECT_TRUE(picture.pixels == committed.pixels);
}

// The picture name becomes the suffix of the test name, so GoogleTest needs it to be unique within
// the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Art, EveryPicture, testing::ValuesIn(art::pictures),
                         [](const auto& info) { return std::string(info.param.name); });

// Expected colours of one plain stone: the flat middle, the lit top and left edges, and the shaded
// bottom and right edges.
struct StoneCase {
    const char* name;
    Rgb face;
    Rgb light;
    Rgb dark;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoneCase.
void PrintTo(const StoneCase& stone, std::ostream* out) {
    *out << stone.name;
}

// The order matters: Icon takes the red stone as stones[2]. With three equal colours, i0 is
// expected to be black all over.
const StoneCase stones[]{
    {"i0", black, black, black},
    {"i1", {255, 181, 41}, {247, 222, 156}, {255, 123, 0}},
    {"i2", {255, 41, 16}, {247, 123, 115}, {165, 0, 0}},
    {"i3", {24, 66, 255}, {0, 140, 239}, {0, 24, 189}},
};

// The expected colour at (x, y) of a 25 x 25 stone with a bevel two pixels wide. Rows are tested
// before columns because they decide the two corners where light meets dark: (23, 1) is light but
// (24, 1) dark, and (0, 23) is light but (1, 23) dark.
Rgb bevel(const StoneCase& stone, int x, int y) {
    if (y == 0) return stone.light;
    if (y == 1) return x == 24 ? stone.dark : stone.light;
    if (y == 23) return x == 0 ? stone.light : stone.dark;
    if (y == 24) return stone.dark;
    if (x < 2) return stone.light;
    if (x > 22) return stone.dark;
    return stone.face;
}

class Stone : public testing::TestWithParam<StoneCase> {};

TEST_P(Stone, EveryPixelFollowsTheBevel) {
    const auto stone = decodeEmbedded(GetParam().name);
    // The size is asserted first, since the loops below read 25 x 25 pixels whatever the picture
    // holds.
    ASSERT_EQ(stone.width, 25);
    ASSERT_EQ(stone.height, 25);
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            ASSERT_EQ(stone.at(x, y), bevel(GetParam(), x, y))
                << "at (" << x << ", " << y << "): " << describe(stone.at(x, y));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Art, Stone, testing::ValuesIn(stones),
                         [](const auto& info) { return std::string(info.param.name); });

struct SkullCase {
    const char* skull;
    const char* plain;
};

void PrintTo(const SkullCase& c, std::ostream* out) {
    *out << c.skull << " over " << c.plain;
}

const SkullCase skulls[]{{"i5", "i1"}, {"i6", "i2"}, {"i7", "i3"}};

// GoogleTest sets the parameter before it constructs the fixture, so the member initialisers can
// already read it. Each test gets freshly decoded pictures.
class SkullStone : public testing::TestWithParam<SkullCase> {
  protected:
    Decoded skull = decodeEmbedded(GetParam().skull);
    Decoded plain = decodeEmbedded(GetParam().plain);
};

// Only the bevel is compared; whatever differs inside the face is left to the tests below.
TEST_P(SkullStone, EdgesAreThoseOfThePlainStone) {
    ASSERT_EQ(skull.width, plain.width);
    ASSERT_EQ(skull.height, plain.height);
    for (int y = 0; y < skull.height; ++y) {
        for (int x = 0; x < skull.width; ++x) {
            if (inFace(x, y)) continue;
            ASSERT_EQ(skull.at(x, y), plain.at(x, y)) << x << ", " << y;
        }
    }
}

TEST_P(SkullStone, FaceHasTwoBlackEyesAndABlackMouth) {
    // The centre column and row are both 2 + 21 / 2 = 12. The eyes are sought above it on either
    // side, the mouth from row 14 down.
    const int middle = face + faceSize / 2;
    const int eyeBottom = face + faceSize / 2;
    // Large sockets: a few pixels would not read as eyes at this size.
    EXPECT_GE(skull.count(black, face, face, middle, eyeBottom), 12) << "left eye";
    EXPECT_GE(skull.count(black, middle + 1, face, face + faceSize, eyeBottom), 12) << "right eye";
    EXPECT_GE(skull.count(black, face, middle + 2, face + faceSize, face + faceSize), 20)
        << "mouth";
}

TEST_P(SkullStone, TeethAreTwoRowsOfSixSinglePixels) {
    std::map<int, int> teethPerRow;
    for (int y = 0; y < skull.height; ++y) {
        for (int x = 0; x < skull.width; ++x) {
            if (skull.at(x, y) != white) continue;
            // This also guards the reads below: a tooth lies at 22 at most, so x + 1 and y + 1
            // stay inside a 25-pixel stone.
            ASSERT_TRUE(inFace(x, y)) << x << ", " << y;
            ++teethPerRow[y];
            // Looking right and down is enough, because a white neighbour to the left or above was
            // checked against this pixel on its own turn.
            EXPECT_NE(skull.at(x + 1, y), white)
                << "tooth wider than a pixel at " << x << ", " << y;
            EXPECT_NE(skull.at(x, y + 1), white)
                << "tooth taller than a pixel at " << x << ", " << y;
        }
    }
    // The map gains an entry only for a row with a white pixel, so its size is the number of tooth
    // rows.
    ASSERT_EQ(teethPerRow.size(), 2u);
    for (const auto& [row, teeth] : teethPerRow)
        EXPECT_EQ(teeth, 6) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Art, SkullStone, testing::ValuesIn(skulls),
                         [](const auto& info) { return std::string(info.param.skull); });

TEST(SkullStones, ShareOneDesign) {
    // Reduces each pixel to black, white or other, so stones of different colours compare equal
    // when their eyes, mouth and teeth coincide.
    const auto classify = [](const Decoded& picture) {
        std::vector<int> classes;
        for (const Rgb c : picture.pixels)
            classes.push_back(c == black ? 0 : c == white ? 1 : 2);
        return classes;
    };
    const auto orange = classify(decodeEmbedded("i5"));
    EXPECT_EQ(classify(decodeEmbedded("i6")), orange);
    EXPECT_EQ(classify(decodeEmbedded("i7")), orange);
}

struct GreyedCase {
    const char* greyed;
    const char* active;
};

void PrintTo(const GreyedCase& c, std::ostream* out) {
    *out << c.greyed << " from " << c.active;
}

const GreyedCase greyedFaces[]{{"p2", "p1"}, {"h2", "h1"}, {"n2", "n1"}, {"e2", "e1"}};

class GreyedFace : public testing::TestWithParam<GreyedCase> {};

// The black pixels form a checkerboard: (0, 0) keeps the active colour, (1, 0) is black and (1, 1)
// keeps its colour again.
TEST_P(GreyedFace, IsTheActiveFaceWithOddPixelsBlack) {
    const auto greyed = decodeEmbedded(GetParam().greyed);
    const auto active = decodeEmbedded(GetParam().active);
    ASSERT_EQ(greyed.width, active.width);
    ASSERT_EQ(greyed.height, active.height);
    for (int y = 0; y < greyed.height; ++y) {
        for (int x = 0; x < greyed.width; ++x) {
            const Rgb expected = (x + y) % 2 == 1 ? black : active.at(x, y);
            ASSERT_EQ(greyed.at(x, y), expected) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Art, GreyedFace, testing::ValuesIn(greyedFaces),
                         [](const auto& info) { return std::string(info.param.greyed); });

class DigitGlyph : public testing::TestWithParam<char> {};

TEST_P(DigitGlyph, BlueDigitFillsTheHeight) {
    const auto glyph = decodeEmbedded(std::string("z") + GetParam());
    // The starting values lie outside the picture, so a glyph without blue pixels fails both
    // height checks.
    int top = glyph.height;
    int bottom = -1;
    bool solid = false;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            // The full type colour must occur somewhere, whereas bluish also accepts pixels
            // blended with the ground.
            solid = solid || glyph.at(x, y) == typeBlue;
            if (!bluish(glyph.at(x, y))) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_TRUE(solid) << "no pixel in the full type colour";
    // One row without ink is allowed at the top and one at the bottom.
    EXPECT_LE(top, 1);
    EXPECT_GE(bottom, glyph.height - 2);
}

// Range leaves out its end value, hence '9' + 1; the cast is needed because the sum is an int.
INSTANTIATE_TEST_SUITE_P(Art, DigitGlyph, testing::Range('0', static_cast<char>('9' + 1)),
                         [](const auto& info) { return std::string(1, info.param); });

TEST(DigitGlyphs, EachIsMottledDifferently) {
    std::vector<std::vector<Rgb>> grounds;
    for (char d = '0'; d <= '9'; ++d) {
        const auto glyph = decodeEmbedded(std::string("z") + d);
        grounds.emplace_back(glyph.pixels.begin(), glyph.pixels.begin() + glyph.width);  // row 0
    }
    // Starting b after a compares each pair once, 45 pairs for ten digits.
    for (std::size_t a = 0; a < grounds.size(); ++a) {
        for (std::size_t b = a + 1; b < grounds.size(); ++b) {
            EXPECT_NE(grounds[a], grounds[b]) << "z" << a << " and z" << b;
        }
    }
}

class WordPicture : public testing::TestWithParam<const char*> {};

TEST_P(WordPicture, BlueTypeCentredOnAWarmGround) {
    const auto word = decodeEmbedded(GetParam());
    int left = word.width;
    int right = -1;
    bool solid = false;
    for (int y = 0; y < word.height; ++y) {
        for (int x = 0; x < word.width; ++x) {
            const Rgb c = word.at(x, y);
            solid = solid || c == typeBlue;
            // The top and bottom rows must be bare ground, whose red is full; type in the full
            // colour has a red of only 8.
            if (y == 0 || y == word.height - 1) {
                EXPECT_EQ(c.r, 255) << "ground at " << x << ", " << y << ": " << describe(c);
            }
            if (!bluish(c)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_TRUE(solid);
    // The sum equals width - 1 when both margins match: in 60 pixels, ink from 10 to 49 gives 59.
    // A picture without ink gives width - 1 too, so the check for solid type is what catches it.
    EXPECT_NEAR(left + right, word.width - 1, 3) << "ink from " << left << " to " << right;
}

INSTANTIATE_TEST_SUITE_P(Art, WordPicture,
                         testing::Values("Image1", "Image5", "Image7", "Image6", "Image8",
                                         "Image10", "p1", "h1", "n1", "e1"),
                         [](const auto& info) { return std::string(info.param); });

TEST(Gradient, RunsFromRedAtTheTopToAmberAtTheBottom) {
    const auto gradient = decodeEmbedded("Image3");
    // Averaging over the row evens out differences between single pixels. Green is measured
    // because it rises as red turns to amber.
    const auto meanGreen = [&](int y) {
        double sum = 0;
        for (int x = 0; x < gradient.width; ++x)
            sum += gradient.at(x, y).g;
        return sum / gradient.width;
    };
    EXPECT_NEAR(meanGreen(0), 40, 12);
    EXPECT_NEAR(meanGreen(gradient.height - 1), 176, 12);
    // Rows four apart are compared, so direct neighbours may be equal or slightly out of order.
    for (int y = 0; y + 4 < gradient.height; ++y)
        EXPECT_LT(meanGreen(y), meanGreen(y + 4)) << y;
}

// Reads from the source tree rather than the embedded data, so it also serves icons that are not
// embedded.
Decoded committedIcon(std::string_view name) {
    return decodeFile(std::string(ART_SOURCE_DIR) + "/" + std::string(name) + ".png");
}

class Icon : public testing::TestWithParam<art::Picture> {
  protected:
    Decoded icon = committedIcon(GetParam().name);
};

TEST_P(Icon, IsTheRedSkullStoneAtItsSize) {
    ASSERT_EQ(icon.width, GetParam().width);
    ASSERT_EQ(icon.height, GetParam().height);
    // Each edge is sampled near its middle, away from the corners where the light and dark bevels
    // meet.
    const StoneCase& red = stones[2];
    const int last = icon.width - 1;
    const int half = icon.width / 2;
    EXPECT_EQ(icon.at(last / 2, 0), red.light);
    EXPECT_EQ(icon.at(0, last / 2), red.light);
    EXPECT_EQ(icon.at(last / 2, last), red.dark);
    EXPECT_EQ(icon.at(last, last / 2), red.dark);
    // Eye sockets that still read as eyes at 16 pixels: at least a fortieth of the icon each.
    const int socket = icon.width * icon.height / 40;
    EXPECT_GE(icon.count(black, 0, 0, half, half), socket) << "left eye";
    EXPECT_GE(icon.count(black, half, 0, icon.width, half), socket) << "right eye";
    EXPECT_GT(icon.count(white, 0, half, icon.width, icon.height), 0) << "teeth";
}

INSTANTIATE_TEST_SUITE_P(Art, Icon, testing::ValuesIn(art::icons),
                         [](const auto& info) { return std::string(info.param.name); });

// The page's icons: the game's own red skull stone, blown up by a whole factor, centred on the
// page's black; a maskable one keeps the stone inside the circle of 80 % a launcher may cut to.
class PageIcon : public testing::TestWithParam<art::Picture> {
  protected:
    Decoded icon = committedIcon(GetParam().name);
    bool maskable = std::string_view(GetParam().name).ends_with("maskable");
};

TEST_P(PageIcon, IsTheGameStoneByWholePixelsCentredOnBlack) {
    ASSERT_EQ(icon.width, GetParam().width);
    ASSERT_EQ(icon.height, GetParam().height);
    // Finds the smallest box around all pixels that are not black. It is the stone's outline,
    // because the red bevel contains no black.
    int left = icon.width, top = icon.height, right = -1, bottom = -1;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            if (icon.at(x, y) == black) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    const Decoded stone = decodeEmbedded("i6");
    const int side = right - left + 1;
    ASSERT_EQ(side, bottom - top + 1);
    // A remainder must stop the test here: a side of 180 would give factor 7, and 179 / 7 = 25 is
    // past the last stone column.
    ASSERT_EQ(side % stone.width, 0) << "the stone is not blown up by whole pixels";
    // Compares the two margins. They may differ by one, since a stone of 175 in an icon of 192
    // leaves 17 pixels, split 8 and 9.
    EXPECT_LE(std::abs(left - (icon.width - 1 - right)), 1) << "not centred across";
    EXPECT_LE(std::abs(top - (icon.height - 1 - bottom)), 1) << "not centred down";
    const int factor = side / stone.width;
    int differ = 0;
    for (int y = top; y <= bottom; ++y) {
        // Dividing by the factor maps each block back to one stone pixel: with factor 7, columns
        // left to left + 6 all read stone column 0. Mismatches are counted so that a bad icon
        // reports one number.
        for (int x = left; x <= right; ++x)
            differ += icon.at(x, y) == stone.at((x - left) / factor, (y - top) / factor) ? 0 : 1;
    }
    EXPECT_EQ(differ, 0) << "pixels that are not the game's stone";
    // Distance from the stone's centre to its corner. The circle's radius is 0.4 of the width: at
    // 512 pixels that is 204.8, so a side of 275 (194.5) fits and 300 (212.1) does not.
    const double corner = std::hypot(side / 2.0, side / 2.0);
    if (maskable) {
        EXPECT_LE(corner, 0.4 * icon.width) << "the stone's corners leave the safe circle";
    } else {
        EXPECT_GE(side, 0.85 * icon.width) << "the stone leaves the icon mostly empty";
    }
}

INSTANTIATE_TEST_SUITE_P(Art, PageIcon, testing::ValuesIn(art::pageIcons),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowIcon, IsEmbeddedAsInstalled) {
    const auto embedded = decodeEmbedded(std::string(art::windowIcon));
    // Without this, two empty pictures would compare equal and pass.
    EXPECT_GT(embedded.width, 0);
    EXPECT_TRUE(embedded.pixels == committedIcon(art::windowIcon).pixels);
}

TEST(ClosePicture, IsAGreyDiscWithABlackCrossOnPureWhite) {
    // The white surround is keyed out on the help window, so no pixel may blend into it.
    const auto close = decodeEmbedded("close");
    const Rgb grey{64, 64, 64};
    for (const Rgb c : close.pixels) {
        ASSERT_TRUE(c == white || c == grey || c == black) << describe(c);
    }
    const int last = close.width - 1;
    // The corners must be white, outside the disc; using last for both axes takes the picture to
    // be square.
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
        EXPECT_EQ(close.at(x, y), white);
    }
    // The centre is where the strokes cross, the point just below the top edge is disc, and the
    // last two points lie on the upper arms of the cross.
    EXPECT_EQ(close.at(last / 2, last / 2), black);
    EXPECT_EQ(close.at(last / 2, 1), grey);
    EXPECT_EQ(close.at(4, 4), black);
    EXPECT_EQ(close.at(last - 4, 4), black);
}

}  // namespace
