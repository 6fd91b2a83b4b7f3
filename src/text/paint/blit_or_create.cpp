#include "text/paint/blit_or_create.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "gfx/internal/display_values.h"
#include "gfx/internal/pixel_access.h"
#include "gfx/internal/surface_copy.h"
#include "gfx/internal/surface_ptr.h"
#include "text/paint/block_in_place.h"
#include "text/paint/block_surfaces.h"
#include "text/paint/draw_in_place.h"
#include "text/paint/keyed_fade.h"
#include "text/paint/render_block.h"
#include "text/paint/sdl_blend.h"
#include "text/wordblit.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

// A keyed block of dest's format, faded, as SDL blits it: the block itself
// made translucent with SDL_SetAlpha where SDL's blit fades such a block,
// else a block with per-pixel alpha (each pixel its colour at alpha
// 255 - fade, the key's at 0) put in *made. Null, with SDL's error set,
// when that block cannot be made.
SDL_Surface* FadedKeyedBlock(SDL_Surface* block, const SDL_PixelFormat* dest,
                             Uint8 fade, SurfacePtr* made) {
  if (KeyedFade::SdlFadesKeyedBlocksOnto(dest)) {
    SDL_SetAlpha(block, SDL_SRCALPHA, static_cast<Uint8>(255 - fade));
    return block;
  }
  *made = CreateSurface(block->w, block->h, 32, kBlendedR, kBlendedG, kBlendedB,
                        kBlendedA);
  SDL_Surface* alpha = made->get();
  if (alpha == nullptr) return nullptr;
  const Uint32 key = block->format->colorkey;
  if (SDL_MUSTLOCK(block) && SDL_LockSurface(block) != 0) return nullptr;
  pixel_access::WithDepth(block->format, [&](auto depth) {
    for (int y = 0; y < block->h; ++y) {
      const Uint8* from = RowOf(block, y);
      Uint32* to = reinterpret_cast<Uint32*>(RowOf(alpha, y));
      for (int x = 0; x < block->w; ++x, from += depth) {
        const Uint32 pixel = pixel_access::Load<depth>(from);
        Uint8 r, g, b;
        SDL_GetRGB(pixel, block->format, &r, &g, &b);
        to[x] = SDL_MapRGBA(alpha->format, r, g, b,
                            pixel == key ? 0 : static_cast<Uint8>(255 - fade));
      }
    }
  });
  if (SDL_MUSTLOCK(block)) SDL_UnlockSurface(block);
  return alpha;
}

// Blit mode: the rows of the block that land in dest are drawn, in place
// or as a block of those rows.
DrawOutcome DrawOnto(SDL_Surface* dest, TTF_Font* font, const LineSet& lineSet,
                     const ShownLines& shown, const DrawingMode& mode,
                     SDL_Rect* location) {
  const long long height = shown.Height(lineSet);
  if (!SdlMakesSurfaceOf(lineSet.BlockWidth(), height)) {
    ReportNothingDrawn(location);
    return DrawOutcome::kFailed;
  }
  const int left = location != nullptr ? location->x : 0;
  const int top = location != nullptr ? location->y : 0;
  surface_copy::Clipped clipped =
      surface_copy::Clip(static_cast<int>(lineSet.BlockWidth()),
                         static_cast<int>(height), dest, left, top);
  // Text faded out on a transparent background: nothing shows.
  const bool nothing = mode.transparent && mode.fade == 255;
  switch (nothing ? InPlace::kNotHere
                  : DrawInPlace(dest, font, lineSet, shown, mode, left, top,
                                clipped, location)) {
    case InPlace::kDrawn: return DrawOutcome::kDone;
    case InPlace::kRefused:
      // As when the block's blit is refused: its lines were drawn.
      ReportNothingDrawn(location);
      return DrawOutcome::kRefused;
    case InPlace::kNotHere: break;
  }
  if (clipped.w <= 0 || clipped.h <= 0 || nothing) {
    // Nothing lands in dest: nothing is rendered, and SDL is asked whether
    // it would have refused the blit.
    if (!surface_copy::BlitAllowed(dest, dest)) {
      ReportNothingDrawn(location);
      return DrawOutcome::kRefused;
    }
    surface_copy::ReportClipped(clipped, location);
    return DrawOutcome::kDone;
  }
  // SDL places a blit with 16-bit coordinates: rows that begin lower in
  // dest than it reaches are drawn as part of the whole block.
  Rows rows{clipped.fromY, clipped.h};
  if (top + rows.top > 32767) rows = Rows{0, height};
  SurfacePtr part = RenderBlock(font, lineSet, shown, rows, dest->format, mode);
  if (!part) {
    ReportNothingDrawn(location);
    return DrawOutcome::kFailed;
  }
  const bool keyed = mode.transparent && !mode.perPixelAlpha;
  if (!BlitPartOfBlock(
          part.get(), rows.top, static_cast<int>(lineSet.BlockWidth()),
          static_cast<int>(height), dest, location, keyed ? mode.fade : 0)) {
    return DrawOutcome::kRefused;
  }
  return DrawOutcome::kDone;
}

}  // namespace

DestinationProblem CheckDestination(const SDL_Surface* dest, int flags) {
  const bool create = (flags & WB_CREATE_SURFACE) != 0;
  if (dest != nullptr && create) return DestinationProblem::kDestWithCreate;
  if (dest == nullptr && !create) return DestinationProblem::kNoDestNoCreate;
  return DestinationProblem::kNone;
}

bool BoxDestinationValid(const char* caller, const SDL_Surface* dest,
                         int flags) {
  switch (CheckDestination(dest, flags)) {
    case DestinationProblem::kDestWithCreate:
      SetError("%s: dest given with WB_CREATE_SURFACE", caller);
      return false;
    case DestinationProblem::kNoDestNoCreate:
      SetError("%s: no dest and no WB_CREATE_SURFACE", caller);
      return false;
    case DestinationProblem::kNone: break;
  }
  return true;
}

DrawOutcome DrawOrCreate(SDL_Surface* dest, TTF_Font* font,
                         const LineSet& lineSet, const ShownLines& shown,
                         const DrawingMode& given, SDL_Rect* location,
                         SDL_Surface** created) {
  const DrawingMode mode = FadedMode(given);
  if (shown.End(lineSet) <= shown.first) {
    if (dest != nullptr) ReportNothingDrawn(location);
    return DrawOutcome::kDone;
  }
  if (dest != nullptr) {
    return DrawOnto(dest, font, lineSet, shown, mode, location);
  }
  SurfacePtr scratch;
  if (!mode.perPixelAlpha) {
    // Only supplies the depth and channel masks of a created block, which do
    // not depend on its size: at 1 x 1 it costs SDL no block-sized buffer to
    // allocate and clear. A per-pixel alpha block has a format of its own.
    scratch.reset(SDL_CreateRGBSurface(0, 1, 1, kScreenBpp, 0, 0, 0, 0));
    if (!scratch) return DrawOutcome::kFailed;
  }
  SurfacePtr block =
      RenderBlock(font, lineSet, shown, Rows{0, shown.Height(lineSet)},
                  scratch ? scratch->format : nullptr, mode);
  if (!block) return DrawOutcome::kFailed;
  if (mode.transparent && !mode.perPixelAlpha && mode.fade != 0) {
    SDL_SetAlpha(block.get(), SDL_SRCALPHA,
                 static_cast<Uint8>(255 - mode.fade));
  }
  *created = block.release();
  return DrawOutcome::kDone;
}

namespace {

// The alpha channel of a destination's rectangle, read before a blit and
// put back after it. SDL 1.2 leaves a destination's alpha as it was under a
// blit with SDL_SRCALPHA; the SDL-2-based library writes other pixels'
// alpha there unless the block reaches the destination's right edge (see
// KeepsDestinationAlpha), so its blits are followed by this.
class KeptAlpha {
 public:
  KeptAlpha(const SDL_Surface* block, SDL_Surface* dest, int x, int y)
      : dest_(dest) {
    if ((block->flags & SDL_SRCALPHA) == 0 ||
        KeepsDestinationAlpha(RunningSdlLibrary(), dest, x, y, block->w,
                              block->h)) {
      return;
    }
    const SDL_Rect& clip = dest->clip_rect;
    const int left = std::max<int>(x, clip.x), top = std::max<int>(y, clip.y);
    const int right = std::min<int>(x + block->w, clip.x + clip.w);
    const int bottom = std::min<int>(y + block->h, clip.y + clip.h);
    if (right <= left || bottom <= top) return;
    area_ = RectAt(left, top, right - left, bottom - top);
    alpha_.reserve(static_cast<std::size_t>(area_.w) * area_.h);
    ForEachPixel([&](Uint32 pixel) {
      alpha_.push_back(pixel);
      return pixel;
    });
  }
  void PutBack() {
    if (alpha_.empty()) return;
    const Uint32 mask = dest_->format->Amask;
    std::size_t k = 0;
    ForEachPixel(
        [&](Uint32 pixel) { return (pixel & ~mask) | (alpha_[k++] & mask); });
  }

 private:
  // Each pixel of the area becomes change(pixel), under dest's lock.
  template <typename Change>
  void ForEachPixel(Change&& change) {
    if (SDL_MUSTLOCK(dest_) && SDL_LockSurface(dest_) != 0) return;
    pixel_access::WithDepth(dest_->format, [&](auto depth) {
      for (int row = area_.y; row < area_.y + area_.h; ++row) {
        Uint8* p = RowOf(dest_, row) + area_.x * depth;
        for (int col = 0; col < area_.w; ++col, p += depth) {
          pixel_access::Store<depth>(p, change(pixel_access::Load<depth>(p)));
        }
      }
    });
    if (SDL_MUSTLOCK(dest_)) SDL_UnlockSurface(dest_);
  }

  SDL_Surface* dest_;
  SDL_Rect area_ = {};
  std::vector<Uint32> alpha_;
};

// SDL's blit of the whole block at location (null: (0, 0)), the
// destination's alpha kept; see BlitWhole.
int SdlBlit(SDL_Surface* block, SDL_Surface* dest, SDL_Rect* location) {
  const int x = location != nullptr ? location->x : 0;
  const int y = location != nullptr ? location->y : 0;
  KeptAlpha kept(block, dest, x, y);
  const int result = BlitWhole(block, dest, x, y, location);
  if (result == 0) kept.PutBack();
  return result;
}

}  // namespace

bool BlitBlock(SDL_Surface* block, SDL_Surface* dest, SDL_Rect* location,
               Uint8 keyedFade) {
  SurfacePtr made;
  if (keyedFade != 0) {
    switch (PutKeyedBlockFaded(block, dest, location, keyedFade)) {
      case InPlace::kDrawn: return true;
      case InPlace::kRefused: ReportNothingDrawn(location); return false;
      case InPlace::kNotHere: break;
    }
    block = FadedKeyedBlock(block, dest->format, keyedFade, &made);
    if (block == nullptr) {
      ReportNothingDrawn(location);
      return false;
    }
  }
  const int result = surface_copy::IsPlainCopy(block, dest)
                         ? surface_copy::Blit(block, dest, location)
                         : SdlBlit(block, dest, location);
  if (result == 0) return true;
  ReportNothingDrawn(location);
  return false;
}

bool BlitPartOfBlock(SDL_Surface* part, long long partTop, int blockWidth,
                     int blockHeight, SDL_Surface* dest, SDL_Rect* location,
                     Uint8 keyedFade) {
  const int left = location != nullptr ? location->x : 0;
  const int top = location != nullptr ? location->y : 0;
  const surface_copy::Clipped whole =
      surface_copy::Clip(blockWidth, blockHeight, dest, left, top);
  SDL_Rect at = RectAt(left, static_cast<int>(top + partTop), 0, 0);
  if (!BlitBlock(part, dest, &at, keyedFade)) {
    ReportNothingDrawn(location);
    return false;
  }
  surface_copy::ReportClipped(whole, location);
  return true;
}

void ReportNothingDrawn(SDL_Rect* location) {
  if (location == nullptr) return;
  location->w = 0;
  location->h = 0;
}

}  // namespace wordblit::detail
