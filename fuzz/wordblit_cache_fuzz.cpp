// Drives a small text cache with a run of calls the input bytes describe:
// texts (from a few kept ones, so that calls repeat, or any bytes), flags,
// colours, fonts and their style, outline, hinting and kerning (changed
// between calls and never restored, so that kept blocks meet fonts set
// otherwise), wrap widths, spacings, locations and destinations of 8, 16,
// 24 and 32 bits (two formats each, one with alpha), and now and then a
// font forgotten or the cache cleared. Each call is drawn twice, through the
// cache and uncached, onto copies of the same surface. Beyond the
// sanitizers' own checks it traps when the two differ in a pixel, in the
// rectangle written to location or in success, or when the cache's figures
// break its budget.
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
    const int flags = in.Byte() & ~WB_CREATE_SURFACE;
    const SDL_Color fg = ReadColor(in), bg = ReadColor(in);
    const int wrap = in.Byte() % 160;
    const int spacing = static_cast<std::int8_t>(in.Byte()) % 8;
    SDL_Rect at = MakeRect(in.Int16() % 200, in.Int16() % 200, 0, 0);
    std::string text = kTexts[(what >> 1) % 5];
    if ((what & 0x80) != 0) text = in.Text(in.Byte() % 64);

    SDL_Rect atUncached = at;
    WordblitBox(pair.uncached.get(), font, text, &atUncached, fg, bg, flags,
                wrap, spacing);
    const bool drawn = WordblitCached(cache, pair.cached.get(), font, text, &at,
                                      fg, bg, flags, wrap, spacing);
    const Uint32 mayDiffer = MayDiffer(pair.cached.get(), flags);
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
  }
  FreeWordblitCache(cache);
  return 0;
}
