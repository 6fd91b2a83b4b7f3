#include "text/cache/landing.h"

namespace wordblit::detail {

Landing::Landing(SDL_Surface* dest, SDL_Rect* location, int width, int height)
    : dest_(dest),
      location_(location),
      width_(width),
      height_(height),
      top_(location != nullptr ? location->y : 0),
      clipped_(surface_copy::Clip(
          width, height, dest, location != nullptr ? location->x : 0, top_)) {}

Rows Landing::RowsToDraw() const {
  if (clipped_.h == height_ || top_ + clipped_.fromY > 32767) {
    return Rows{0, height_};
  }
  return Rows{clipped_.fromY, clipped_.h};
}

bool Landing::Inside(Rows rows) const {
  return !Shows() || (clipped_.fromY >= rows.top &&
                      clipped_.fromY + clipped_.h <= rows.top + rows.count);
}

bool Landing::Blit(SDL_Surface* block, Rows rows) const {
  if (!Shows()) {
    if (!surface_copy::BlitAllowed(dest_, dest_)) {
      ReportNothingDrawn(location_);
      return false;
    }
    surface_copy::ReportClipped(clipped_, location_);
    return true;
  }
  if (rows.top == 0 && rows.count == height_) {
    return BlitBlock(block, dest_, location_);
  }
  return BlitPartOfBlock(block, rows.top, width_, height_, dest_, location_);
}

}  // namespace wordblit::detail
