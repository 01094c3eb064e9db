// forms/ is a stack of layers: every include in it points down the stack or stays in its layer,
// so a piece can be understood from what lies beneath it alone. Read from the source files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each layer and the layers it may include, lowest first.
const std::map<std::string, std::set<std::string>> mayInclude{
    {"values", {"values"}},
    {"surfaces", {"values", "surfaces"}},
    {"desktop", {"values", "surfaces", "desktop"}},
    {"drawing", {"values", "surfaces", "desktop", "drawing"}},
    {"screen", {"values", "surfaces", "desktop", "drawing", "screen"}},
    {"core", {"values", "surfaces", "desktop", "drawing", "screen", "core"}},
    {"controls", {"values", "surfaces", "desktop", "drawing", "screen", "core", "controls"}},
    {"everything", {"values", "surfaces", "desktop", "drawing", "screen", "core", "controls"}},
};

// The public headers (forms/include/forms/) by layer; the sources are placed by their folder.
const std::map<std::string, std::string> publicHeaders{
    {"color.h", "values"},      {"rect.h", "values"},         {"pixels.h", "values"},
    {"font.h", "values"},       {"startuperror.h", "values"}, {"surfaceptr.h", "surfaces"},
    {"canvas.h", "drawing"},    {"application.h", "core"},    {"form.h", "core"},
    {"control.h", "core"},      {"panel.h", "core"},          {"timer.h", "core"},
    {"platform.h", "core"},     {"trace.h", "core"},          {"keys.h", "core"},
    {"label.h", "controls"},    {"memo.h", "controls"},       {"picture.h", "controls"},
    {"paintbox.h", "controls"}, {"layout.h", "controls"},     {"forms.h", "everything"},
};

const fs::path root = MORBELA_FORMS_DIR;

// The layer a file of forms/ belongs to; nothing for a file of no layer.
std::optional<std::string> layerOf(const fs::path& file) {
    const fs::path relative = file.lexically_relative(root);
    auto part = relative.begin();
    if (part == relative.end()) return {};
    if (*part == "include") {
        const auto it = publicHeaders.find(file.filename().string());
        if (it == publicHeaders.end()) return {};
        return it->second;
    }
    if (*part != "src" || ++part == relative.end()) return {};
    const std::string folder = part->string();
    if (!mayInclude.contains(folder)) return {};
    return folder;
}

// The file an include names, as the build finds it: a public header, a path from src/, or a
// file beside the one including it.
std::optional<fs::path> resolve(const std::string& name, const fs::path& includer) {
    for (const fs::path& candidate :
         {root / "include" / name, root / "src" / name, includer.parent_path() / name}) {
        if (fs::exists(candidate)) return candidate;
    }
    return {};
}

struct Include {
    fs::path file;
    int line;
    std::string name;
};

std::vector<Include> includesOf(const fs::path& file) {
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch m;
        if (std::regex_search(text, m, quoted)) found.push_back({file, line, m[1]});
    }
    return found;
}

std::vector<fs::path> sourcesOfForms() {
    std::vector<fs::path> files;
    for (const char* top : {"include", "src"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// What is wrong with one include; empty when nothing is.
std::string fault(const Include& inc) {
    const std::string where =
        inc.file.lexically_relative(root.parent_path()).string() + ":" + std::to_string(inc.line);
    const auto from = layerOf(inc.file);
    if (!from) return where + " lies in no layer of forms/";
    const auto target = resolve(inc.name, inc.file);
    if (!target) return where + " includes " + inc.name + ", which is no file of forms/";
    const auto to = layerOf(*target);
    if (!to) return where + " includes " + inc.name + ", which lies in no layer";
    if (mayInclude.at(*from).contains(*to)) return {};
    return where + " includes " + inc.name + " of layer " + *to + ", above " + *from;
}

TEST(FormsLayers, EveryIncludePointsDownTheStack) {
    const auto files = sourcesOfForms();
    ASSERT_FALSE(files.empty()) << "no sources under " << root;
    std::vector<std::string> faults;
    for (const auto& file : files) {
        if (!layerOf(file)) faults.push_back(file.string() + " lies in no layer of forms/");
        for (const auto& inc : includesOf(file)) {
            if (auto f = fault(inc); !f.empty()) faults.push_back(f);
        }
    }
    for (const auto& f : faults)
        ADD_FAILURE() << f;
}

TEST(FormsLayers, EachLayerMayIncludeOnlyItselfAndTheLayersBelow) {
    // The table above, checked against the stack's order so that it cannot be bent by one row.
    const std::vector<std::string> stack{"values", "surfaces", "desktop", "drawing",
                                         "screen", "core",     "controls"};
    for (std::size_t i = 0; i < stack.size(); ++i) {
        for (const auto& allowed : mayInclude.at(stack[i])) {
            const auto at = std::find(stack.begin(), stack.end(), allowed);
            ASSERT_NE(at, stack.end()) << stack[i] << " may include unknown layer " << allowed;
            EXPECT_LE(static_cast<std::size_t>(at - stack.begin()), i)
                << stack[i] << " may include " << allowed << ", which lies above it";
        }
    }
}

}  // namespace
