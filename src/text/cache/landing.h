// Where a kept block lands on its destination, and its blit there.
// Internal to src/text/cache; not installed.
#ifndef WORDBLIT_TEXT_CACHE_LANDING_H
#define WORDBLIT_TEXT_CACHE_LANDING_H

#include <SDL.h>

#include "gfx/internal/surface_copy.h"

namespace wordblit::detail {

// A whole block blitted onto dest at location, landing as WordblitBox's
// draw of it lands: location set as SDL's blit sets it, and where no row
// lands inside dest's clip rectangle nothing is blitted, SDL being only
// asked whether it would refuse the blit.
class Landing {
 public:
  Landing(SDL_Surface* dest, SDL_Rect* location, SDL_Surface* block);

  // False, with SDL's error set and location's w and h 0, when SDL refuses
  // the blit.
  bool Blit() const;

 private:
  bool Shows() const { return clipped_.w > 0 && clipped_.h > 0; }

  SDL_Surface* dest_;
  SDL_Rect* location_;
  SDL_Surface* block_;
  surface_copy::Clipped clipped_;
};

}  // namespace wordblit::detail

#endif
