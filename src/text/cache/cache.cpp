#include "text/cache/cache.h"

#include <utility>

#include "text/cache/hit_drawing.h"
#include "text/cache/landing.h"
#include "text/glyphs/glyphs.h"
#include "text/paint/paint.h"

using namespace wordblit::detail;

namespace {

// The room lines_ keeps between calls: enough for the texts drawn every
// frame, not for a long text drawn once.
constexpr std::size_t kTextRoom = 4096;
constexpr std::size_t kLinesRoom = 64;

}  // namespace

bool WordblitCache::Draw(const CachedCall& call) {
  const CacheKey key = KeyOf(call.dest, call.font, call.text, call.fg, call.bg,
                             call.flags, call.wrapWidth, call.lineSpacing);
  const std::size_t hash = HashOf(key);
  WordblitCacheStats& stats = kept_.stats();
  if (KeptBlock* found = kept_.Find(key, hash)) {
    ++stats.hits;
    return DrawHit(call, key, found->block.get());
  }
  // Not kept until it is: a miss that fails on the way counts as one.
  ++stats.misses;
  ++stats.notKept;
  if (recent_.SeenBefore(hash)) return DrawAndKeep(call, key, hash);
  return DrawUnkept(call, key);
}

void WordblitCache::ForgetFont(TTF_Font* font) {
  kept_.ForgetFont(font);
  recent_.Clear();
}

void WordblitCache::Clear() {
  kept_.Clear();
  recent_.Clear();
}

bool WordblitCache::DrawHit(const CachedCall& call, const CacheKey& key,
                            SDL_Surface* block) {
  const DrawingMode mode = BoxDrawingMode(call.fg, call.bg, call.flags);
  if (HitDrawingFor(mode) == HitDrawing::kInPlace) return DrawUnkept(call, key);
  return Landing(call.dest, call.location, block).Blit();
}

bool WordblitCache::DrawUnkept(const CachedCall& call, const CacheKey& key) {
  const CallGlyphSet glyphs(call.font, key.fontState);
  LayOut(call, glyphs.glyphs());
  const bool drawn = DrawLines(call);
  TrimLines();
  return drawn;
}

bool WordblitCache::DrawAndKeep(const CachedCall& call, const CacheKey& key,
                                std::size_t hash) {
  const CallGlyphSet glyphs(call.font, key.fontState);
  LayOut(call, glyphs.glyphs());
  SurfacePtr block = WholeBlock(call);
  bool drawn = false;
  if (!block) {
    drawn = DrawLines(call);
  } else {
    drawn = Landing(call.dest, call.location, block.get()).Blit();
    if (kept_.Keep(key, hash, std::move(block))) {
      recent_.Forget(hash);
      --kept_.stats().notKept;
    }
  }
  TrimLines();
  return drawn;
}

void WordblitCache::LayOut(const CachedCall& call, GlyphSet* glyphs) {
  LinesOfBoxInto(lines_, call.font, glyphs, call.text, call.flags,
                 call.wrapWidth, LineStep(call.font, call.lineSpacing));
}

bool WordblitCache::DrawLines(const CachedCall& call) {
  SDL_Surface* created = nullptr;  // blit mode creates nothing
  return DrawOrCreate(call.dest, call.font, lines_, ShownLines(),
                      BoxDrawingMode(call.fg, call.bg, call.flags),
                      call.location, &created) == DrawOutcome::kDone;
}

SurfacePtr WordblitCache::WholeBlock(const CachedCall& call) {
  const long long width = lines_.BlockWidth();
  const long long height = lines_.Height();
  if (!SdlMakesSurfaceOf(width, height)) return nullptr;
  // A block takes at least dest's bytes a pixel (a per-pixel alpha block
  // takes 4), and SDL's rows no fewer: one larger than the budget even so
  // is never made.
  const unsigned long long least = static_cast<unsigned long long>(width) *
                                   call.dest->format->BytesPerPixel *
                                   static_cast<unsigned long long>(height);
  if (!kept_.MightHold(least)) return nullptr;
  return RenderBlock(call.font, lines_, ShownLines(), Rows{0, height},
                     call.dest->format,
                     BoxDrawingMode(call.fg, call.bg, call.flags));
}

void WordblitCache::TrimLines() {
  if (lines_.text.capacity() > kTextRoom ||
      lines_.lines.capacity() > kLinesRoom) {
    lines_ = LineSet();
  }
}
