// The steps every drawing in place shares: the glyphs rendered before
// anything is written, the destination made ready as the block's blit would
// find it, and the pixels a colour-keyed blit may leave out. Internal to
// src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_IN_PLACE_STEPS_H
#define WORDBLIT_TEXT_PAINT_IN_PLACE_STEPS_H

#include <SDL.h>

#include "gfx/internal/surface_copy.h"
#include "text/paint/block_lines.h"
#include "text/paint/draw_in_place.h"
#include "text/paint/drawing_mode.h"

namespace wordblit::detail {

// Renders every glyph of the lines that show (anti-aliased or solid as the
// mode draws them), before anything is drawn. False when one cannot be.
bool RenderGlyphsShown(const BlockLines& lines, const DrawingMode& mode);

// Holds dest locked, where SDL_MUSTLOCK asks for it, while it lasts.
class DestLock {
 public:
  DestLock() = default;
  DestLock(const DestLock&) = delete;
  DestLock& operator=(const DestLock&) = delete;
  ~DestLock() {
    if (surface_ != nullptr) SDL_UnlockSurface(surface_);
  }
  // False when the lock fails.
  bool Take(SDL_Surface* dest);

 private:
  SDL_Surface* surface_ = nullptr;
};

// Once SDL would allow the block's blit: reports the rectangle drawn, locks
// dest, and, with `background`, fills what the block covers with it.
// kRefused, with SDL's error set and nothing drawn, when SDL would refuse
// the blit or the lock fails; kDrawn otherwise.
InPlace StartDrawing(SDL_Surface* dest, const surface_copy::Clipped& c,
                     SDL_Rect* location, DestLock* lock,
                     const Uint32* background);

// True when one of the pixels has bits outside the format's channels, which
// a colour-keyed blit need not copy.
template <typename Pixels>
bool HasUnusedBits(const Pixels& pixels, const SDL_PixelFormat* f) {
  const Uint32 used = f->Rmask | f->Gmask | f->Bmask | f->Amask;
  if (f->palette != nullptr || used == 0) return false;
  for (const Uint32 pixel : pixels) {
    if ((pixel & ~used) != 0) return true;
  }
  return false;
}

}  // namespace wordblit::detail

#endif
