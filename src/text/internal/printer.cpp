#include "text/internal/printer.h"

#include "gfx/display.h"
#include "gfx/internal/surface_copy.h"
#include "gfx/internal/surface_ptr.h"
#include "text/internal/block_in_place.h"
#include "text/wordblit.h"

namespace wordblit::detail {

DestinationProblem CheckDestination(const SDL_Surface* dest, int flags) {
  const bool create = (flags & WB_CREATE_SURFACE) != 0;
  if (dest != nullptr && create) return DestinationProblem::kDestWithCreate;
  if (dest == nullptr && !create) return DestinationProblem::kNoDestNoCreate;
  return DestinationProblem::kNone;
}

bool Print(SDL_Surface* dest, TTF_Font* font, const Layout& layout,
           const Pen& pen, SDL_Rect* location, SDL_Surface** created) {
  if (dest != nullptr) {
    switch (DrawBlockInPlace(dest, layout, pen, location)) {
      case InPlace::kDrawn: return true;
      case InPlace::kRefused:
        // As when the block's blit is refused: its lines were drawn.
        ReportNothingDrawn(location);
        return true;
      case InPlace::kNotHere: break;
    }
  }
  SurfacePtr scratch;
  if (dest == nullptr && !pen.perPixelAlpha) {
    // Only supplies the depth and channel masks of a created block, which do
    // not depend on its size: at 1 x 1 it costs SDL no block-sized buffer to
    // allocate and clear. A per-pixel alpha block has a format of its own.
    scratch.reset(SDL_CreateRGBSurface(0, 1, 1, SCREEN_BPP, 0, 0, 0, 0));
    if (!scratch) return false;
  }
  const SDL_Surface* target = dest != nullptr ? dest : scratch.get();
  SurfacePtr block = DrawBlock(
      font, layout, target != nullptr ? target->format : nullptr, pen);
  if (!block) {
    if (dest != nullptr) ReportNothingDrawn(location);
    return false;
  }
  if (dest == nullptr) {
    *created = block.release();
  } else {
    BlitBlock(block.get(), dest, location);
  }
  return true;
}

bool BlitBlock(SDL_Surface* block, SDL_Surface* dest, SDL_Rect* location) {
  const int result = surface_copy::IsPlainCopy(block, dest)
                         ? surface_copy::Blit(block, dest, location)
                         : SDL_BlitSurface(block, nullptr, dest, location);
  if (result == 0) return true;
  ReportNothingDrawn(location);
  return false;
}

void ReportNothingDrawn(SDL_Rect* location) {
  if (location == nullptr) return;
  location->w = 0;
  location->h = 0;
}

}  // namespace wordblit::detail
