#pragma once

#include <memory>

struct SDL_Surface;

namespace forms {

// Every surface this layer owns is held in one of these.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace forms
