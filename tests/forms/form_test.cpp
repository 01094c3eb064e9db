#include <string>
#include <vector>

#include "support.h"

namespace {

struct IconCase {
    std::string name;
    std::vector<unsigned char> bytes;
    bool taken;
};

std::vector<unsigned char> validPng() {
    return png(16, 16, [](int x, int y) { return (x + y) % 2 ? forms::black : forms::white; });
}

std::vector<unsigned char> firstHalf(std::vector<unsigned char> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

class IconTest : public FormsTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconTest, TakesOnlyAWholePng) {
    forms::Form form(app, options(10, 10));
    EXPECT_EQ(form.setIcon(GetParam().bytes), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(
    Form, IconTest,
    ::testing::Values(IconCase{"Png", validPng(), true}, IconCase{"NoBytes", {}, false},
                      IconCase{"NotAPicture", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, false},
                      IconCase{"CutShort", firstHalf(validPng()), false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
