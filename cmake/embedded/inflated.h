#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <span>

#include <ft2build.h>
#include FT_GZIP_H

// For the sources the embedding programs write with their data deflated: the program takes
// fewer bytes to fetch and compile (in a browser), and inflates each array on first use with
// FreeType's inflate, which the fonts link anyway. The result stays for the program's life.
namespace morbela_embedded {

// count values of T from deflated, inflated once into cache; empty if they cannot be.
template <typename T>
std::span<const T> inflated(std::unique_ptr<T[]>& cache, std::span<const unsigned char> deflated,
                            std::size_t count) {
    if (!cache) {
        auto out = std::make_unique<T[]>(count);
        FT_MemoryRec_ memory{
            nullptr,
            [](FT_Memory, long size) { return std::malloc(static_cast<std::size_t>(size)); },
            [](FT_Memory, void* block) { std::free(block); },
            [](FT_Memory, long, long size, void* block) {
                return std::realloc(block, static_cast<std::size_t>(size));
            }};
        FT_ULong size = count * sizeof(T);
        if (FT_Gzip_Uncompress(&memory, reinterpret_cast<FT_Byte*>(out.get()), &size,
                               deflated.data(), deflated.size()) != 0 ||
            size != count * sizeof(T))
            return {};
        cache = std::move(out);
    }
    return {cache.get(), count};
}

}  // namespace morbela_embedded
