// An owned SDL surface: freed with SDL_FreeSurface when it goes out of scope.
// Internal to the library and its own tests, benchmarks and fuzzers; not
// installed.
#ifndef WORDBLIT_GFX_INTERNAL_SURFACE_PTR_H
#define WORDBLIT_GFX_INTERNAL_SURFACE_PTR_H

#include <SDL.h>

#include <memory>

namespace wordblit::detail {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace wordblit::detail

#endif
