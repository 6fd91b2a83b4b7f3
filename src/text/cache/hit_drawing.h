// How a cache's hit draws its text, chosen for each drawing mode. Internal
// to src/text/cache; not installed.
#ifndef WORDBLIT_TEXT_CACHE_HIT_DRAWING_H
#define WORDBLIT_TEXT_CACHE_HIT_DRAWING_H

#include "text/paint/paint.h"

namespace wordblit::detail {

enum class HitDrawing {
  kBlit,     // the kept block blitted (copied row by row where it is opaque)
  kInPlace,  // drawn as a first sighting draws it, as WordblitBox does (in
             // place where paint can), the kept block left unused
};

// The choice for the mode, taken from the cache's benchmarks
// (bench/cache_bench.cpp): a hit's blit against the uncached call on the
// same HUD, for each look, at 16 and 32 bits. A mode whose uncached call
// comes out cheaper than the blit of its kept block draws its hits in
// place; where the blit is cheaper, or within the benchmarks' noise, it
// blits. Both give the same pixels and location, so the choice changes
// only the time a hit takes.
HitDrawing HitDrawingFor(const DrawingMode& mode);

}  // namespace wordblit::detail

#endif
