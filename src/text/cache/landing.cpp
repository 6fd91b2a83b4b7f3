/*
 * Clips the block against dest once, on construction, and lets that result pick the path: a real
 * blit where something shows, otherwise a permission check and then the clipped location. A null
 * location counts as 0, 0.
 */
#include "text/cache/landing.h"

#include "text/paint/paint.h"

namespace wordblit::detail {

Landing::Landing(SDL_Surface* dest, SDL_Rect* location, SDL_Surface* block)
    : dest_(dest),
      location_(location),
      block_(block),
      clipped_(surface_copy::Clip(block->w, block->h, dest,
                                  location != nullptr ? location->x : 0,
                                  location != nullptr ? location->y : 0)) {}

bool Landing::Blit() const {
  if (Shows()) return BlitBlock(block_, dest_, location_);
  if (!surface_copy::BlitAllowed(dest_, dest_)) {
    ReportNothingDrawn(location_);
    return false;
  }
  surface_copy::ReportClipped(clipped_, location_);
  return true;
}

}  // namespace wordblit::detail
