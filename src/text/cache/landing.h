// Where a cached block lands on its destination, and its blit there.
// Internal to src/text/cache; not installed.
#ifndef WORDBLIT_TEXT_CACHE_LANDING_H
#define WORDBLIT_TEXT_CACHE_LANDING_H

#include <SDL.h>

#include "gfx/internal/surface_copy.h"
#include "text/paint/paint.h"

namespace wordblit::detail {

// Where a whole block of width x height lands when blitted onto dest at
// location: only the rows that land inside dest's clip rectangle are drawn
// and kept, and a kept block whose rows hold those is blitted again.
class Landing {
 public:
  Landing(SDL_Surface* dest, SDL_Rect* location, int width, int height);

  bool Shows() const { return clipped_.w > 0 && clipped_.h > 0; }
  // The rows to draw: those that land (all, when all do; all, too, when
  // they begin lower in dest than SDL's 16-bit coordinates reach).
  Rows RowsToDraw() const;
  // True when `rows` hold every row that lands.
  bool Inside(Rows rows) const;
  // Blits `block`, the whole block's `rows`, as the whole block's blit would
  // land (location set as it would set it). With nothing landing, only asks
  // SDL whether it would refuse the blit. False when SDL refuses it.
  bool Blit(SDL_Surface* block, Rows rows) const;

 private:
  SDL_Surface* dest_;
  SDL_Rect* location_;
  int width_, height_;
  int top_;
  surface_copy::Clipped clipped_;
};

}  // namespace wordblit::detail

#endif
