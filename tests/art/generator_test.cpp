/*
 * Runs the picture generator as a separate program into a scratch directory and compares what it
 * writes: one run with another, and a fresh run with the embedded pixels and with the icon files
 * in the source tree. The first comparison is byte for byte; the other two decode the PNGs, so
 * only size and colours count there. Each test must call run before it reads any output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "art/art.h"
#include "decode.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Generator : public testing::Test {
  protected:
    // The process id keeps test programs that run side by side out of each other's directory;
    // tests within one process use it in turn, and TearDown removes it.
    fs::path scratch = fs::temp_directory_path() / ("morbela-art-" + std::to_string(getpid()));

    void SetUp() override { fs::create_directories(scratch); }
    void TearDown() override { fs::remove_all(scratch); }

    // Returns the status of std::system, 0 on success. Standard error goes to a file in scratch,
    // which must exist by then; a later run overwrites it, so errors() tells of the latest run
    // only.
    int run(const fs::path& out, const std::string& fonts = ART_FONT_DIR) {
        const std::string command = std::string("'") + ART_GENERATOR + "' '" + out.string() +
                                    "' '" + fonts + "' 2>'" + (scratch / "stderr").string() + "'";
        return std::system(command.c_str());
    }

    std::string errors() const {
        const auto bytes = bytesOf(scratch / "stderr");
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(Generator, TwoRunsWriteIdenticalFiles) {
    ASSERT_EQ(run(scratch / "first"), 0) << errors();
    ASSERT_EQ(run(scratch / "second"), 0) << errors();
    std::vector<std::string> files{"contact-sheet.png"};
    for (const auto& picture : art::pictures)
        files.push_back(std::string(picture.name) + ".png");
    for (const auto& icon : art::icons)
        files.push_back(std::string(icon.name) + ".png");
    for (const auto& icon : art::pageIcons)
        files.push_back(std::string(icon.name) + ".png");
    for (const auto& file : files) {
        const auto first = bytesOf(scratch / "first" / file);
        // Needed because a missing file also reads as empty, and two missing files would compare
        // equal.
        EXPECT_FALSE(first.empty()) << file;
        EXPECT_EQ(first, bytesOf(scratch / "second" / file)) << file;
    }
}

// Catches a changed generator whose pictures were not redrawn with `make art`.
TEST_F(Generator, EmbeddedPicturesAreItsCurrentOutput) {
    ASSERT_EQ(run(scratch / "fresh"), 0) << errors();
    for (const auto& picture : art::pictures) {
        const std::string name(picture.name);
        const auto fresh = decodeFile((scratch / "fresh" / (name + ".png")).string());
        const auto embedded = decodeEmbedded(name);
        EXPECT_EQ(fresh.width, embedded.width) << name;
        // With the widths equal, equal lists mean equal heights too. EXPECT_TRUE keeps gtest from
        // printing the pixels themselves.
        EXPECT_TRUE(fresh.pixels == embedded.pixels) << name << " differs; run `make art`";
    }
}

// The icons are installed from art/ or copied beside the page, not embedded (but for the
// window's), so compare the files.
TEST_F(Generator, CommittedIconsAreItsCurrentOutput) {
    ASSERT_EQ(run(scratch / "fresh"), 0) << errors();
    std::vector<art::Picture> icons(art::icons.begin(), art::icons.end());
    icons.insert(icons.end(), art::pageIcons.begin(), art::pageIcons.end());
    for (const auto& icon : icons) {
        const std::string file = std::string(icon.name) + ".png";
        const auto fresh = decodeFile((scratch / "fresh" / file).string());
        const auto committed = decodeFile((fs::path(ART_SOURCE_DIR) / file).string());
        EXPECT_EQ(fresh.width, icon.width) << file;
        EXPECT_TRUE(fresh.pixels == committed.pixels) << file << " differs; run `make art`";
    }
}

TEST_F(Generator, MissingFontFailsNamingThePackage) {
    // no-fonts is never created, so the generator is pointed at a directory that does not exist.
    EXPECT_NE(run(scratch / "out", (scratch / "no-fonts").string()), 0);
    EXPECT_NE(errors().find("fonts-noto-extra"), std::string::npos) << errors();
    EXPECT_FALSE(fs::exists(scratch / "out" / "i1.png"));
}

}  // namespace
