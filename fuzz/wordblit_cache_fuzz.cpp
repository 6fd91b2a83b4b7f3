// Drives a small text cache with a run of calls the input bytes describe:
// texts (from a few kept ones, so that calls repeat, or any bytes), flags,
// colours, fonts and their style, outline, hinting and kerning (changed
// between calls and never restored, so that kept blocks meet fonts set
// otherwise), wrap widths, spacings, locations and destinations of 8, 16,
// 24 and 32 bits (two formats each, one with alpha), now and then a font
// forgotten or the cache cleared, and now and then one call made three
// times at three places (a text moving: its first sighting, the one that
// keeps its block, and a hit). Each call is drawn twice, through the cache
// and uncached, onto copies of the same surface. Beyond the sanitizers' own
// checks it traps when the two differ in a pixel, in the rectangle written
// to location or in success, when the cache's figures break its budget or
// its rule (each drawn call a hit or a miss, a miss kept or not, a block
// kept once seen twice found on the next call), or when they do not add
// up.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "fuzz_world.h"
#include "gfx/display.h"
#include "gfx/pixels.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"

namespace {

const char* const kTexts[] = {
    "Score: 100", "A line that wraps at most widths, with   runs of spaces.",
    "Two\nlines", "D\xC3\xA9j\xC3\xA0 \xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5",
    "\n",
};
constexpr std::size_t kBudget = 96 * 1024;

// The two surfaces hold the same pixels, leaving out the bits of `ignore`.
bool SamePixels(SDL_Surface* a, SDL_Surface* b, Uint32 ignore) {
  SDL_LockSurface(a);
  SDL_LockSurface(b);
  bool same = true;
  for (int y = 0; same && y < a->h; ++y) {
    for (int x = 0; same && x < a->w; ++x) {
      same = ((GetPixel(a, x, y) ^ GetPixel(b, x, y)) & ~ignore) == 0;
    }
  }
  SDL_UnlockSurface(b);
  SDL_UnlockSurface(a);
  return same;
}

// What may differ between two equal calls: nothing, but for blended glyphs
// on a destination with its own alpha. There the SDL-2-based SDL 1.2
// (Debian's, over SDL2 2.26) now and then writes alpha bytes that depend on
// earlier, unrelated blits: seen with bare SDL_BlitSurface calls too, never
// on classic SDL. It does so when a per-pixel alpha block is blended on,
// and when the library asks SDL how it blends a line onto a surface of the
// destination's format (see PaletteKind), which it asks once and keeps. The
// colours still agree.
Uint32 MayDiffer(const SDL_Surface* dest, int flags) {
  return (flags & WB_BLENDED) != 0 ? dest->format->Amask : 0;
}

// Copies a's pixels into b (of the same size and format), so that the
// calls after one whose results may differ start alike again.
void MakeEqual(SDL_Surface* a, SDL_Surface* b) {
  SDL_LockSurface(a);
  SDL_LockSurface(b);
  const std::size_t row =
      static_cast<std::size_t>(a->w) * a->format->BytesPerPixel;
  for (int y = 0; y < a->h; ++y) {
    std::memcpy(static_cast<Uint8*>(b->pixels) + y * b->pitch,
                static_cast<Uint8*>(a->pixels) + y * a->pitch, row);
  }
  SDL_UnlockSurface(b);
  SDL_UnlockSurface(a);
}

// One destination and its twin, filled alike.
struct Pair {
  SurfacePtr cached, uncached;
};

Pair MakePair(ByteReader& in) {
  const int bpp = 8 * (1 + in.Byte() % 4);
  ByteReader twin = in;  // the same bytes make the same surface
  Pair p{MakeDestination(in, bpp), MakeDestination(twin, bpp)};
  if (p.cached && p.uncached) {
    const Uint32 fill = in.Word();
    SDL_FillRect(p.cached.get(), nullptr, fill);
    SDL_FillRect(p.uncached.get(), nullptr, fill);
  }
  return p;
}

// One call of the run, made through the cache and uncached.
struct CallArgs {
  TTF_Font* font;
  std::string text;
  SDL_Rect at;
  SDL_Color fg, bg;
  int flags, wrap, spacing;
};

// Draws the call both ways onto the pair and checks that they agree and
// that the cache's figures hold. Returns the figures after the call.
WordblitCacheStats DrawBoth(WordblitCache* cache, Pair& pair,
                            const CallArgs& c) {
  const WordblitCacheStats before = GetWordblitCacheStats(cache);
  SDL_Rect at = c.at, atUncached = c.at;
  WordblitBox(pair.uncached.get(), c.font, c.text, &atUncached, c.fg, c.bg,
              c.flags, c.wrap, c.spacing);
  const bool drawn =
      WordblitCached(cache, pair.cached.get(), c.font, c.text, &at, c.fg, c.bg,
                     c.flags, c.wrap, c.spacing);
  const Uint32 mayDiffer = MayDiffer(pair.cached.get(), c.flags);
  Check(SamePixels(pair.cached.get(), pair.uncached.get(), mayDiffer));
  if (mayDiffer != 0) MakeEqual(pair.cached.get(), pair.uncached.get());
  Check(std::memcmp(&at, &atUncached, sizeof at) == 0);
  // A call that reports failure has drawn nothing (checked above) and
  // says so in location.
  Check(drawn || (at.w == 0 && at.h == 0));
  const WordblitCacheStats s = GetWordblitCacheStats(cache);
  Check(s.bytes <= kBudget);
  Check((s.blocks == 0) == (s.bytes == 0));
  Check(s.bytes >= s.blocks * WB_CACHE_ENTRY_BYTES);
  // A call is a hit or a miss, or neither for empty text and for a
  // refusal; only a miss keeps a block, and only one.
  const std::size_t calls = (s.hits - before.hits) + (s.misses - before.misses);
  Check(calls <= 1);
  Check(calls == 1 || c.text.empty() || !drawn);
  Check(s.notKept - before.notKept <= s.misses - before.misses);
  Check(s.notKept <= s.misses);
  Check(s.blocks <= before.blocks + 1);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzWorld& world = TheFuzzWorld();
  ByteReader in(data, size);
  WordblitCache* cache = CreateWordblitCache(kBudget);
  Check(cache != nullptr);
  Pair dests[2] = {MakePair(in), MakePair(in)};
  for (int call = 0; call < 24 && !in.AtEnd(); ++call) {
    const int what = in.Byte();
    TTF_Font* font = world.fonts[in.Byte() % world.fonts.size()];
    if (what == 0xFE) {
      ForgetWordblitCacheFont(cache, font);
      continue;
    }
    if (what == 0xFF) {
      ClearWordblitCache(cache);
      continue;
    }
    ReadFontSettings(in, font);
    Pair& pair = dests[what & 1];
    if (!pair.cached || !pair.uncached) continue;
    CallArgs c{font, kTexts[(what >> 1) % 5], {0, 0, 0, 0}, {}, {}, 0, 0, 0};
    c.flags = in.Byte() & ~WB_CREATE_SURFACE;
    c.fg = ReadColor(in);
    c.bg = ReadColor(in);
    c.wrap = in.Byte() % 160;
    c.spacing = static_cast<std::int8_t>(in.Byte()) % 8;
    c.at = MakeRect(in.Int16() % 200, in.Int16() % 200, 0, 0);
    if ((what & 0x80) != 0) c.text = in.Text(in.Byte() % 64);
    if ((what & 0x40) == 0) {
      DrawBoth(cache, pair, c);
      continue;
    }
    // Three places, each a step from the last: once the second call has
    // kept the block, the third finds it wherever it lands.
    const int dx = static_cast<std::int8_t>(in.Byte());
    const int dy = static_cast<std::int8_t>(in.Byte());
    const WordblitCacheStats first = DrawBoth(cache, pair, c);
    c.at = MakeRect(c.at.x + dx, c.at.y + dy, 0, 0);
    const WordblitCacheStats second = DrawBoth(cache, pair, c);
    c.at = MakeRect(c.at.x + dx, c.at.y + dy, 0, 0);
    const WordblitCacheStats third = DrawBoth(cache, pair, c);
    if (second.misses - second.notKept > first.misses - first.notKept) {
      Check(third.hits == second.hits + 1);
    }
  }
  FreeWordblitCache(cache);
  return 0;
}
