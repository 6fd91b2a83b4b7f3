/*
 * Blends a faded colour-keyed block into the destination pixel by pixel instead of blitting it.
 * Each case that cannot be matched is turned down before dest is locked, so the caller can still
 * draw another way. After that the landing part is clipped, and one loop runs for the chosen blend
 * and pixel size.
 */
#include "text/paint/block_in_place.h"

#include <optional>

#include "gfx/internal/pixel_access.h"
#include "gfx/internal/surface_copy.h"
#include "text/paint/block_surfaces.h"
#include "text/paint/in_place_steps.h"
#include "text/paint/keyed_fade.h"

namespace wordblit::detail {
namespace {

// The part of the keyed block that lands, `c`: each pixel but the key's
// becomes over(d, pixel).
template <int depth, typename Over>
void PutRows(const SDL_Surface* block, SDL_Surface* dest,
             const surface_copy::Clipped& c, const Over& over) {
  const Uint32 key = block->format->colorkey;
  for (int row = 0; row < c.h; ++row) {
    // The block and dest begin at different corners, (fromX, fromY) and (x, y), but share one
    // size, so both pointers advance in step.
    const Uint8* from = RowOf(block, c.fromY + row) + c.fromX * depth;
    Uint8* p = RowOf(dest, c.y + row) + c.x * depth;
    for (int col = 0; col < c.w; ++col, p += depth, from += depth) {
      const Uint32 pixel = pixel_access::Load<depth>(from);
      if (pixel == key) continue;
      pixel_access::Store<depth>(p, over(pixel_access::Load<depth>(p), pixel));
    }
  }
}

// Where the block lands on dest at location, dest made ready as for its
// blit (see StartDrawing); `*draw` false when nothing is to be written.
InPlace StartBlock(const SDL_Surface* block, SDL_Surface* dest,
                   SDL_Rect* location, DestLock* lock, surface_copy::Clipped* c,
                   bool* draw) {
  *c = surface_copy::Clip(block->w, block->h, dest,
                          location != nullptr ? location->x : 0,
                          location != nullptr ? location->y : 0);
  // The null stands for no background fill: dest's own pixels must stay where the block holds its
  // key.
  const InPlace started = StartDrawing(dest, *c, location, lock, nullptr);
  *draw = started == InPlace::kDrawn && c->w > 0 && c->h > 0;
  return started;
}

}  // namespace

InPlace PutKeyedBlockFaded(SDL_Surface* block, SDL_Surface* dest,
                           SDL_Rect* location, Uint8 fade) {
  const SDL_PixelFormat* f = dest->format;
  // PutRows reads both surfaces with one depth, so their pixel sizes must agree. Only dest gets
  // locked, which rules out a block that needs a lock itself.
  if (KeyedFade::SdlFadesKeyedBlocksOnto(f) || SDL_MUSTLOCK(block) ||
      (block->flags & SDL_SRCCOLORKEY) == 0 ||
      block->format->BytesPerPixel != f->BytesPerPixel ||
      !surface_copy::WholeBytes(f)) {
    return InPlace::kNotHere;
  }
  const std::optional<KeyedFade> rule =
      KeyedFade::For(f, block->format->colorkey, fade);
  if (!rule) return InPlace::kNotHere;
  DestLock lock;
  surface_copy::Clipped c;
  bool draw = false;
  const InPlace started = StartBlock(block, dest, location, &lock, &c, &draw);
  // A refused blit and one that lands nowhere both end here, the latter still as kDrawn.
  if (!draw) return started;
  rule->Visit([&](const auto& over) {
    pixel_access::WithDepth(
        f, [&](auto depth) { PutRows<depth>(block, dest, c, over); });
  });
  return InPlace::kDrawn;
}

}  // namespace wordblit::detail
