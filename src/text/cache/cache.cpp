#include "text/cache/cache.h"

#include <utility>

#include "gfx/internal/surface_ptr.h"
#include "text/cache/landing.h"
#include "text/glyphs/glyphs.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"

using namespace wordblit::detail;

bool WordblitCache::Draw(SDL_Surface* dest, TTF_Font* font,
                         const std::string& text, SDL_Rect* location,
                         SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                         int lineSpacing) {
  const CacheKey key =
      KeyOf(dest, font, text, fg, bg, flags, wrapWidth, lineSpacing);
  const std::size_t hash = HashOf(key);
  if (KeptBlock* found = kept.Find(key, hash)) {
    const Landing landing(dest, location, found->width, found->height);
    if (landing.Inside(found->rows)) {
      ++kept.stats().hits;
      return landing.Blit(found->block.get(), found->rows);
    }
    // The rows kept are not those that land now: drawn again.
    kept.DropMostRecent();
  }
  ++kept.stats().misses;
  const CallGlyphSet call(font);
  const LineSet lineSet = LinesOfBox(font, call.glyphs(), text, flags,
                                     wrapWidth, LineStep(font, lineSpacing));
  const long long height = lineSet.Height();
  if (!SdlMakesSurfaceOf(lineSet.width, height)) {
    ReportNothingDrawn(location);
    return false;
  }
  const Landing landing(dest, location, lineSet.width,
                        static_cast<int>(height));
  if (!landing.Shows()) return landing.Blit(nullptr, Rows{});
  const Rows rows = landing.RowsToDraw();
  SurfacePtr block = RenderBlock(font, lineSet, ShownLines(), rows,
                                 dest->format, BoxDrawingMode(fg, bg, flags));
  if (!block) {
    ReportNothingDrawn(location);
    return false;
  }
  const bool drawn = landing.Blit(block.get(), rows);
  kept.Keep(key, hash, std::move(block), rows, lineSet.width,
            static_cast<int>(height));
  return drawn;
}
