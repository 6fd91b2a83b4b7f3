/*
 * Prepares a draw straight onto the destination: rendering the glyphs is a step of its own, so a
 * failure there shows before StartDrawing checks, locks and fills anything.
 */
#include "text/paint/in_place_steps.h"

#include "text/glyphs/glyphs.h"

namespace wordblit::detail {

bool RenderGlyphsShown(const BlockLines& lines, const DrawingMode& mode) {
  const GlyphKind kind =
      mode.glyphs == Glyphs::kSolid ? GlyphKind::kMono : GlyphKind::kGray;
  GlyphSet& set = *lines.lineSet.glyphs;
  return lines.ForEach(mode, [&](std::size_t i, long long, const LinePlaces&) {
    return lines.ForEachPiece(i, [&](const LinePiece& piece) {
      return RenderGlyphsOf(
          OneSet{set, lines.lineSet.tabular, lines.lineSet.hides}, piece.begin,
          piece.end, lines.lineSet.utf8, kind);
    });
  });
}

bool DestLock::Take(SDL_Surface* dest) {
  if (!SDL_MUSTLOCK(dest)) return true;
  if (SDL_LockSurface(dest) != 0) return false;
  // Set only once the lock is held, so the destructor unlocks nothing that was not locked here.
  surface_ = dest;
  return true;
}

InPlace StartDrawing(SDL_Surface* dest, const surface_copy::Clipped& c,
                     SDL_Rect* location, DestLock* lock,
                     const Uint32* background) {
  if (!surface_copy::BlitAllowed(dest, dest)) return InPlace::kRefused;
  surface_copy::ReportClipped(c, location);
  // An empty area counts as drawn, but dest is left unlocked and unfilled, so the caller must
  // write nothing to it.
  if (c.w <= 0 || c.h <= 0) return InPlace::kDrawn;
  if (!lock->Take(dest)) return InPlace::kRefused;
  if (background != nullptr) {
    surface_copy::FillRect(dest, c.x, c.y, c.w, c.h, *background);
  }
  return InPlace::kDrawn;
}

}  // namespace wordblit::detail
