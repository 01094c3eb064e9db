// Writes a C++ source holding files as byte arrays and one lookup function.
// usage: morbela_embedder [--deflate] <out.cpp> <qualified::function> <file>...
// With --deflate the arrays are stored deflated and inflated on first lookup.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "deflate.h"
#include "qualified.h"

namespace {

bool writeArray(std::ofstream& out, const std::filesystem::path& file, std::size_t index,
                bool deflate) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    out << "const unsigned char file" << index << "[] = {";
    if (!writeBytes(out, bytes, deflate)) return false;
    out << "\n0};\nconstexpr std::size_t size" << index << " = " << bytes.size() << ";\n";
    if (deflate) out << "std::unique_ptr<unsigned char[]> inflated" << index << ";\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool deflate = argc > 1 && std::string(argv[1]) == "--deflate";
    if (deflate) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: morbela_embedder [--deflate] <out.cpp> <qualified::function> "
                     "<file>...\n");
        return 2;
    }
    const std::string qualified = argv[2];
    std::ofstream out(argv[1], std::ios::trunc);
    out << "// Generated at build time; do not edit.\n"
           "#include <cstddef>\n#include <span>\n#include <string_view>\n";
    if (deflate) out << "\n#include \"inflated.h\"\n";
    out << "\nnamespace {\n";
    for (int i = 3; i < argc; ++i) {
        if (!writeArray(out, argv[i], static_cast<std::size_t>(i - 3), deflate)) {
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
        const auto n = std::to_string(i - 3);
        // Every array ends in a 0 that is no part of the data.
        out << "    if (name == \"" << stem << "\") return "
            << (deflate ? "morbela_embedded::inflated(inflated" + n + ", {file" + n +
                              ", sizeof file" + n + " - 1}, size" + n + ")"
                        : "{file" + n + ", size" + n + "}")
            << ";\n";
    }
    out << "    return {};\n}\n";
    if (!ns.empty()) out << "}  // namespace " << ns << "\n";
    return out ? 0 : 1;
}
