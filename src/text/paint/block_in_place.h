// A faded colour-keyed block written straight into the destination, where
// the library knows SDL's blend of it exactly. Internal to src/text/paint;
// not installed.
#ifndef WORDBLIT_TEXT_PAINT_BLOCK_IN_PLACE_H
#define WORDBLIT_TEXT_PAINT_BLOCK_IN_PLACE_H

#include <SDL.h>

#include "text/paint/draw_in_place.h"

namespace wordblit::detail {

// Puts a colour-keyed block in dest's format onto dest at location's x and
// y as the text faded by `fade` lands where SDL's blit ignores or refuses
// a surface alpha (see KeyedFade): each pixel but the key's blended, the
// others left alone, under dest's lock and clip rectangle; location gets
// the rectangle drawn. kNotHere, with nothing done, where SDL fades the
// block itself or the blend is not known.
InPlace PutKeyedBlockFaded(SDL_Surface* block, SDL_Surface* dest,
                           SDL_Rect* location, Uint8 fade);

}  // namespace wordblit::detail

#endif
