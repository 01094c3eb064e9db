#pragma once

#include <cstdio>
#include <ostream>
#include <vector>

#include <zlib.h>

// Writes bytes as the body of a C++ array initialiser, deflated (zlib format) when asked; the
// program inflates them with embedded/inflated.h. Returns false when deflating fails.
inline bool writeBytes(std::ostream& out, const std::vector<unsigned char>& bytes, bool deflate) {
    std::vector<unsigned char> stored = bytes;
    if (deflate) {
        uLongf size = compressBound(static_cast<uLong>(bytes.size()));
        stored.resize(size);
        if (compress2(stored.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                      Z_BEST_COMPRESSION) != Z_OK) {
            std::fprintf(stderr, "cannot deflate the data\n");
            return false;
        }
        stored.resize(size);
    }
    for (std::size_t i = 0; i < stored.size(); ++i)
        out << (i % 24 == 0 ? "\n" : "") << static_cast<unsigned>(stored[i]) << ',';
    return true;
}
