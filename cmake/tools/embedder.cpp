// Writes a C++ source holding files as byte arrays and one lookup function.
// usage: morbela_embedder <out.cpp> <qualified::function> <file>...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qualified.h"

namespace {

bool writeArray(std::ofstream& out, const std::filesystem::path& file, std::size_t index) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    out << "const unsigned char file" << index << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out << (i % 24 == 0 ? "\n" : "") << static_cast<unsigned>(bytes[i]) << ',';
    }
    out << "\n0};\nconstexpr std::size_t size" << index << " = " << bytes.size() << ";\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <out.cpp> <qualified::function> <file>...\n", argv[0]);
        return 2;
    }
    const std::string qualified = argv[2];
    std::ofstream out(argv[1], std::ios::trunc);
    out << "// Generated at build time; do not edit.\n"
           "#include <cstddef>\n#include <span>\n#include <string_view>\n\nnamespace {\n";
    for (int i = 3; i < argc; ++i) {
        if (!writeArray(out, argv[i], static_cast<std::size_t>(i - 3))) {
            std::fprintf(stderr, "embedder: cannot read %s\n", argv[i]);
            return 1;
        }
    }
    out << "}  // namespace\n\n";
    const auto ns = namespaceOf(qualified);
    if (!ns.empty()) out << "namespace " << ns << " {\n";
    out << "std::span<const unsigned char> " << unqualified(qualified)
        << "(std::string_view name) {\n";
    for (int i = 3; i < argc; ++i) {
        const auto stem = std::filesystem::path(argv[i]).stem().string();
        out << "    if (name == \"" << stem << "\") return {file" << (i - 3) << ", size" << (i - 3)
            << "};\n";
    }
    out << "    return {};\n}\n";
    if (!ns.empty()) out << "}  // namespace " << ns << "\n";
    return out ? 0 : 1;
}
