/*
 * Finds the pixel that each of the 256 glyph values becomes in a given format by letting SDL blit
 * a row holding all of them and reading the result back. PaletteMapFor first searches a small
 * cache shared by all callers; on a miss AskSdl builds the source and target rows, blits and
 * reads, and the result replaces an unused or the least recently used entry. The pointer returned
 * leads into that cache, so it must not be kept across later calls, which may reuse its entry.
 */
#include "text/paint/palette_map.h"

#include <array>
#include <cstring>
#include <vector>

#include "gfx/internal/pixel_access.h"
#include "gfx/internal/surface_ptr.h"

namespace wordblit::detail {
namespace {

// What a map depends on.
struct MapKey {
  Uint8 bitsPerPixel = 0;
  Uint32 masks[4] = {0, 0, 0, 0};
  // A copy of the colours, not a pointer to the format's palette, so a palette changed in place no
  // longer matches and gets a new map.
  std::vector<SDL_Color> palette;
  PaletteKind kind = PaletteKind::kSolid;
  Uint8 fg[3] = {0, 0, 0};
  Uint8 bg[3] = {0, 0, 0};

  bool Matches(const SDL_PixelFormat* f, PaletteKind k, SDL_Color fgColor,
               SDL_Color bgColor) const {
    if (bitsPerPixel != f->BitsPerPixel || masks[0] != f->Rmask ||
        masks[1] != f->Gmask || masks[2] != f->Bmask || masks[3] != f->Amask ||
        kind != k || fg[0] != fgColor.r || fg[1] != fgColor.g ||
        fg[2] != fgColor.b) {
      return false;
    }
    // A solid line's background is never drawn.
    if (k != PaletteKind::kSolid &&
        (bg[0] != bgColor.r || bg[1] != bgColor.g || bg[2] != bgColor.b)) {
      return false;
    }
    const int colours = f->palette != nullptr ? f->palette->ncolors : 0;
    // The sizes are compared first so that memcmp stays within both arrays. It compares whole
    // SDL_Color entries, the unused byte included, so a difference there costs at most another
    // blit.
    return palette.size() == static_cast<std::size_t>(colours) &&
           (colours == 0 || std::memcmp(palette.data(), f->palette->colors,
                                        colours * sizeof(SDL_Color)) == 0);
  }
};

struct KeptMap {
  MapKey key;
  PaletteMap map;
  unsigned lastUse = 0;
  bool used = false;
};

struct Maps {
  std::array<KeptMap, 8> kept;
  unsigned clock = 0;
};

// The cache lives until the program ends and takes no lock, so it must be used from one thread at
// a time.
Maps& TheMaps() {
  static Maps maps;
  return maps;
}

// SDL_ttf's line surface for the palette: 8-bit, its colours written into
// the palette as SDL_ttf writes them, and, for solid lines, colour key 0.
SurfacePtr LineLikeSurface(PaletteKind kind, SDL_Color fg, SDL_Color bg) {
  SurfacePtr line(SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 1, 8, 0, 0, 0, 0));
  if (!line) return nullptr;
  SDL_Color* colors = line->format->palette->colors;
  if (kind == PaletteKind::kSolid) {
    colors[0].r = 255 - fg.r;
    colors[0].g = 255 - fg.g;
    colors[0].b = 255 - fg.b;
    colors[1].r = fg.r;
    colors[1].g = fg.g;
    colors[1].b = fg.b;
    // Column 0 is then skipped by the blit, so for solid lines pixel[0] is only what the new
    // target held; pixel[1] is the ink.
    SDL_SetColorKey(line.get(), SDL_SRCCOLORKEY, 0);
  } else {
    // The differences are signed, so the ramp may fall as well as rise. From bg 50 to fg 200, i =
    // 128 gives 50 + 19200 / 255 = 125. Division truncates towards zero, so from 200 down to 50, i
    // = 1 still gives 200. At i = 0 the result is exactly bg and at 255 exactly fg.
    const int r = fg.r - bg.r, g = fg.g - bg.g, b = fg.b - bg.b;
    for (int i = 0; i < 256; ++i) {
      colors[i].r = static_cast<Uint8>(bg.r + (i * r) / 255);
      colors[i].g = static_cast<Uint8>(bg.g + (i * g) / 255);
      colors[i].b = static_cast<Uint8>(bg.b + (i * b) / 255);
    }
  }
  if (SDL_MUSTLOCK(line.get()) && SDL_LockSurface(line.get()) != 0) {
    return nullptr;
  }
  Uint8* values = static_cast<Uint8*>(line->pixels);
  // Column i holds value i, so after the blit the target's column i is the answer for that value.
  for (int i = 0; i < 256; ++i) values[i] = static_cast<Uint8>(i);
  if (SDL_MUSTLOCK(line.get())) SDL_UnlockSurface(line.get());
  return line;
}

// SDL_ttf's blended line surface holding fg at each of the 256 alphas.
SurfacePtr BlendedLineSurface(SDL_Color fg) {
  // With an alpha mask SDL 1.2 marks the new surface SDL_SRCALPHA, so the blit blends the row over
  // the target instead of copying it.
  SurfacePtr line(SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 1, 32, 0x00FF0000,
                                       0x0000FF00, 0x000000FF, 0xFF000000));
  if (!line) return nullptr;
  if (SDL_MUSTLOCK(line.get()) && SDL_LockSurface(line.get()) != 0) {
    return nullptr;
  }
  const Uint32 colour =
      static_cast<Uint32>(fg.r) << 16 | static_cast<Uint32>(fg.g) << 8 | fg.b;
  Uint8* p = static_cast<Uint8*>(line->pixels);
  for (Uint32 alpha = 0; alpha < 256; ++alpha) {
    const Uint32 pixel = colour | alpha << 24;
    std::memcpy(p + 4 * alpha, &pixel, sizeof pixel);
  }
  if (SDL_MUSTLOCK(line.get())) SDL_UnlockSurface(line.get());
  return line;
}

// A 256 x 1 surface in the format, with its palette's colours.
SurfacePtr TargetLike(const SDL_PixelFormat* f) {
  SurfacePtr target(SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 1, f->BitsPerPixel,
                                         f->Rmask, f->Gmask, f->Bmask,
                                         f->Amask));
  if (!target) return nullptr;
  if (f->palette != nullptr && target->format->palette != nullptr) {
    // The two palettes may differ in length, so only the entries both have are set.
    const int count = f->palette->ncolors < target->format->palette->ncolors
                          ? f->palette->ncolors
                          : target->format->palette->ncolors;
    SDL_SetColors(target.get(), f->palette->colors, 0, count);
  }
  return target;
}

bool AskSdl(const SDL_PixelFormat* f, PaletteKind kind, SDL_Color fg,
            SDL_Color bg, PaletteMap* map) {
  const bool blended = kind == PaletteKind::kBlendedOverBackground;
  const SurfacePtr line =
      blended ? BlendedLineSurface(fg) : LineLikeSurface(kind, fg, bg);
  const SurfacePtr target = TargetLike(f);
  if (!line || !target) return false;
  if (blended) {
    // The block's own background, as the printer fills it.
    SDL_FillRect(target.get(), nullptr,
                 SDL_MapRGB(target->format, bg.r, bg.g, bg.b));
  }
  SDL_Rect at = {0, 0, 0, 0};
  if (SDL_BlitSurface(line.get(), nullptr, target.get(), &at) != 0) {
    return false;
  }
  const bool lock = SDL_MUSTLOCK(target.get());
  if (lock && SDL_LockSurface(target.get()) != 0) return false;
  pixel_access::WithDepth(target->format, [&](auto depth) {
    const Uint8* p = static_cast<const Uint8*>(target->pixels);
    for (int i = 0; i < 256; ++i) {
      // depth is the bytes of one pixel, so this steps through the single row; the pixels are kept
      // exactly as SDL wrote them, ready to be stored in a surface of the same format.
      map->pixel[i] = pixel_access::Load<depth>(p + i * depth);
    }
  });
  if (lock) SDL_UnlockSurface(target.get());
  return true;
}

}  // namespace

const PaletteMap* PaletteMapFor(const SDL_PixelFormat* format, PaletteKind kind,
                                SDL_Color fg, SDL_Color bg) {
  Maps& maps = TheMaps();
  ++maps.clock;
  KeptMap* oldest = &maps.kept[0];
  for (KeptMap& kept : maps.kept) {
    if (kept.used && kept.key.Matches(format, kind, fg, bg)) {
      kept.lastUse = maps.clock;
      return &kept.map;
    }
    // Once an unused entry is chosen, only another unused one can take its place, so no map is
    // dropped while there is room. With all in use, the smallest lastUse wins: of 5, 3 and 9, the
    // entry with 3.
    if (!kept.used || (oldest->used && kept.lastUse < oldest->lastUse)) {
      oldest = &kept;
    }
  }
  // Filled apart from the cache, so that when SDL fails the entry chosen for replacement keeps its
  // key and map.
  PaletteMap map;
  if (!AskSdl(format, kind, fg, bg, &map)) return nullptr;
  KeptMap& slot = *oldest;
  slot.key.bitsPerPixel = format->BitsPerPixel;
  slot.key.masks[0] = format->Rmask;
  slot.key.masks[1] = format->Gmask;
  slot.key.masks[2] = format->Bmask;
  slot.key.masks[3] = format->Amask;
  // A format without a palette gives an empty range, which Matches sees as 0 colours.
  slot.key.palette.assign(
      format->palette != nullptr ? format->palette->colors : nullptr,
      format->palette != nullptr
          ? format->palette->colors + format->palette->ncolors
          : nullptr);
  slot.key.kind = kind;
  slot.key.fg[0] = fg.r;
  slot.key.fg[1] = fg.g;
  slot.key.fg[2] = fg.b;
  slot.key.bg[0] = bg.r;
  slot.key.bg[1] = bg.g;
  slot.key.bg[2] = bg.b;
  slot.map = map;
  slot.used = true;
  slot.lastUse = maps.clock;
  return &slot.map;
}

// Empties the entries in place, so pointers from earlier PaletteMapFor calls must not be read
// afterwards.
void ForgetPaletteMaps() { TheMaps() = Maps(); }

}  // namespace wordblit::detail
