#include "forms/trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace forms::trace {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Opened on the first note; closed (and so written out) when the program exits normally.
std::FILE* sink() {
    static const std::unique_ptr<std::FILE, FileCloser> file = [] {
        const char* path = std::getenv("MORBELA_TRACE_FILE");
        std::FILE* f = path ? std::fopen(path, "w") : nullptr;
        // Fully buffered: a mark costs a formatted copy into memory, no system call.
        if (f) std::setvbuf(f, nullptr, _IOFBF, 1 << 20);
        return std::unique_ptr<std::FILE, FileCloser>(f);
    }();
    return file.get();
}

}  // namespace

void note(std::string_view what, std::int64_t value) {
    std::FILE* f = sink();
    if (!f) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    std::fprintf(f, "%lld %.*s %lld\n", static_cast<long long>(us), static_cast<int>(what.size()),
                 what.data(), static_cast<long long>(value));
}

}  // namespace forms::trace
