// The font renderer as the Linux desktop loads it: from its shared library, when first needed.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/desktop.h"
#include "desktop/linux/textloader.h"
#include "forms/application.h"

namespace {

using ::testing::HasSubstr;

// Turns the outcome of a load into text, so a test can match on the message. When nothing is
// thrown the result is "loaded", which holds none of the expected words, so an unexpected success
// fails with a readable value. An exception of another type passes through and fails the test.
std::string loadError(const char* file) {
    try {
        forms::desktop::loadTextLibraryFrom(file);
    } catch (const forms::StartupError& e) {
        return e.what();
    }
    return "loaded";
}

TEST(TextLoader, FindsEveryFunctionInTheInstalledLibrary) {
    const forms::TextLibrary lib = forms::desktop::loadTextLibrary();
    EXPECT_NE(lib.handle, nullptr);
    EXPECT_TRUE(lib.openFont);
    // The functions have different types; casting each to const void* lets one loop check them all
    // for null.
    const void* functions[] = {reinterpret_cast<const void*>(lib.init),
                               reinterpret_cast<const void*>(lib.quit),
                               reinterpret_cast<const void*>(lib.closeFont),
                               reinterpret_cast<const void*>(lib.setFontStyle),
                               reinterpret_cast<const void*>(lib.fontHeight),
                               reinterpret_cast<const void*>(lib.sizeUTF8),
                               reinterpret_cast<const void*>(lib.renderBlended)};
    for (const void* f : functions)
        EXPECT_NE(f, nullptr);
}

TEST(TextLoader, OpensTheEmbeddedFontsByStemAndNamesAnUnknownOne) {
    const forms::TextLibrary lib = forms::desktop::loadTextLibrary();
    // The fonts below are opened only once init has reported success with 0, and quit comes after
    // each of them is closed.
    ASSERT_EQ(lib.init(), 0);
    for (const char* stem : {"MorbelaSans-Regular", "MorbelaSans-Bold"}) {
        TTF_Font* font = lib.openFont(stem, 13);
        ASSERT_NE(font, nullptr) << stem;
        EXPECT_GT(lib.fontHeight(font), 13) << stem;
        lib.closeFont(font);
    }
    // A stem with no font gives null instead of throwing. The reason is left in SDL's error text,
    // which is read at once, before another SDL call can replace it.
    EXPECT_EQ(lib.openFont("MorbelaSans-Italic", 13), nullptr);
    EXPECT_THAT(SDL_GetError(), HasSubstr("MorbelaSans-Italic"));
    lib.quit();
}

TEST(TextLoader, AMissingLibraryIsAStartupErrorNamingIt) {
    // A made-up name, so that the loader finds nothing to open on any system.
    const std::string error = loadError("libmorbela-no-such-renderer.so.0");
    EXPECT_THAT(error, HasSubstr("cannot load the font renderer"));
    EXPECT_THAT(error, HasSubstr("libmorbela-no-such-renderer.so.0"));
}

TEST(TextLoader, ALibraryWithoutTheRenderersFunctionsIsAStartupErrorNamingTheFirstMissing) {
    // SDL itself loads, but has no TTF_Init.
    const std::string error = loadError("libSDL2-2.0.so.0");
    EXPECT_THAT(error, HasSubstr("cannot load the font renderer"));
    EXPECT_THAT(error, HasSubstr("TTF_Init"));
}

}  // namespace
