/*
 * Picks the blend arithmetic that reproduces SDL's blit for one destination format on one of the
 * two SDL 1.2 libraries. KindOf sorts the format by its masks, and a function per library turns
 * that kind, plus the block's key, alpha and flags for surface alpha, into one alternative of the
 * Family variant. The constructors store that choice, and Blend and Visit then run it without
 * looking at the format again. NotCovered marks a format or block with no exact rule here and
 * makes exact() false. KeepsDestinationAlpha adds the one condition that depends on where the blit
 * lands, not on pixel values.
 */
#include "text/paint/sdl_blend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace wordblit::detail {
namespace {

namespace sb = sdl_blend;

// The covered formats, by the blitter family each library picks for them.
enum class Kind {
  kNone,
  kPalette,       // 8-bit with a palette
  kRgb565,        // R 0xF800, G 0x07E0, B 0x001F
  kRgb555,        // R 0x7C00, G 0x03E0, B 0x001F
  kOther16,       // bgr565, bgr555
  kRgb24,         // either byte order
  kSameRgb32,     // xrgb8888, argb8888: the blended block's R, G, B masks
  kSwappedRgb32,  // xbgr8888, abgr8888
  kOther32,       // rgba8888, bgra8888, rgbx8888, bgrx8888
};

struct KnownFormat {
  int bits;
  Uint32 r, g, b, a;
  Kind kind;
};

// All four masks must equal a row's, alpha included, so a 16-bit format with an alpha bit matches
// nothing and ends as kNone.
constexpr KnownFormat kKnownFormats[] = {
    {16, 0xF800, 0x07E0, 0x001F, 0, Kind::kRgb565},
    {16, 0x7C00, 0x03E0, 0x001F, 0, Kind::kRgb555},
    {16, 0x001F, 0x07E0, 0xF800, 0, Kind::kOther16},
    {16, 0x001F, 0x03E0, 0x7C00, 0, Kind::kOther16},
    {24, 0xFF0000, 0xFF00, 0xFF, 0, Kind::kRgb24},
    {24, 0xFF, 0xFF00, 0xFF0000, 0, Kind::kRgb24},
    {32, 0xFF0000, 0xFF00, 0xFF, 0, Kind::kSameRgb32},
    {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, Kind::kSameRgb32},
    {32, 0xFF, 0xFF00, 0xFF0000, 0, Kind::kSwappedRgb32},
    {32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, Kind::kSwappedRgb32},
    {32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF, Kind::kOther32},
    {32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF, Kind::kOther32},
    {32, 0xFF000000, 0xFF0000, 0xFF00, 0, Kind::kOther32},
    {32, 0xFF00, 0xFF0000, 0xFF000000, 0, Kind::kOther32},
};

Kind KindOf(const SDL_PixelFormat* f) {
  if (f->BitsPerPixel == 8 && f->BytesPerPixel == 1) {
    return f->palette != nullptr ? Kind::kPalette : Kind::kNone;
  }
  // By bytes: SDL2, and so sdl12-compat, calls 555 formats 15-bit.
  for (const KnownFormat& k : kKnownFormats) {
    if (k.bits == 8 * f->BytesPerPixel && k.r == f->Rmask && k.g == f->Gmask &&
        k.b == f->Bmask && k.a == f->Amask) {
      return k.kind;
    }
  }
  return Kind::kNone;
}

// SDL2 has other blitters for the MMX one and the 16-bit ones elsewhere
// (ARM SIMD and NEON, plain C without MMX), not checked here.
#if defined(__x86_64__)
constexpr bool kCompatSimdBlittersChecked = true;
#else
// Elsewhere rgb565, rgb555, xrgb8888 and argb8888 get NotCovered for per-pixel alpha on
// sdl12-compat.
constexpr bool kCompatSimdBlittersChecked = false;
#endif

// The 8-bit blitters' colours and map: the palette's colours by index, and
// for each 3-3-2 index of SDL's dither palette the destination colour that
// SDL_MapRGB (SDL_FindColor, as the blit map uses) gives.
template <typename PaletteFamily>
PaletteFamily PaletteOf(const SDL_PixelFormat* f) {
  PaletteFamily family;
  // The cap keeps writes inside the 256-entry table; entries past a shorter palette stay at zero.
  const int count = std::min(f->palette->ncolors, 256);
  for (int i = 0; i < count; ++i) {
    family.colours[i][0] = f->palette->colors[i].r;
    family.colours[i][1] = f->palette->colors[i].g;
    family.colours[i][2] = f->palette->colors[i].b;
  }
  for (int i = 0; i < 256; ++i) {
    // The index holds red in bits 7-5, green in 4-2 and blue in 1-0. Each field's bits are
    // repeated downwards to fill 8 bits, so a full field gives 255. For example 0x49 has r 0x40, g
    // 0x40, b 1, which become 0x49, 0x49 and 0x55.
    int r = i & 0xe0, g = (i << 3) & 0xe0, b = i & 0x3;
    r |= r >> 3 | r >> 6;
    g |= g >> 3 | g >> 6;
    b |= b << 2;
    b |= b << 4;
    family.map[i] = static_cast<Uint8>(SDL_MapRGB(f, static_cast<Uint8>(r),
                                                  static_cast<Uint8>(g),
                                                  static_cast<Uint8>(b)));
  }
  return family;
}

Uint32 RgbMask(const SDL_PixelFormat* f) {
  return f->Rmask | f->Gmask | f->Bmask;
}

PixelAlphaBlend::Family ClassicPixelFamily(const SDL_PixelFormat* f) {
  switch (KindOf(f)) {
    case Kind::kNone: return sb::NotCovered{};
    case Kind::kPalette: return PaletteOf<sb::classic::Palette>(f);
    case Kind::kRgb565: return sb::Packed565{};
    case Kind::kRgb555: return sb::Packed555{};
    case Kind::kSameRgb32: return sb::classic::RgbToRgb{};
    // Takes kOther16, kRgb24, kSwappedRgb32 and kOther32; the swapped order has a blender of its
    // own only in CompatPixelFamily.
    default: return sb::classic::Channels{sb::LayoutOf(f)};
  }
}

PixelAlphaBlend::Family CompatPixelFamily(const SDL_PixelFormat* f) {
  const Kind kind = KindOf(f);
  const bool simd = kind == Kind::kRgb565 || kind == Kind::kRgb555 ||
                    kind == Kind::kSameRgb32;
  if (simd && !kCompatSimdBlittersChecked) return sb::NotCovered{};
  switch (kind) {
    case Kind::kNone: return sb::NotCovered{};
    case Kind::kPalette: return PaletteOf<sb::compat::Palette>(f);
    case Kind::kRgb565: return sb::Packed565{};
    case Kind::kRgb555: return sb::Packed555{};
    case Kind::kSameRgb32: return sb::compat::MmxRgb{f->Amask};
    case Kind::kSwappedRgb32: return sb::compat::RgbToBgr{f->Amask};
    default: return sb::compat::Channels(sb::LayoutOf(f));
  }
}

// The counts are compared first, so memcmp stays within both colour arrays. It also compares the
// fourth byte of each SDL_Color, so palettes alike in r, g and b can still count as different,
// which only makes the blend not covered.
bool SamePalette(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
  if (a->palette == nullptr || b->palette == nullptr) return false;
  return a->palette->ncolors == b->palette->ncolors &&
         std::memcmp(a->palette->colors, b->palette->colors,
                     static_cast<std::size_t>(a->palette->ncolors) *
                         sizeof(SDL_Color)) == 0;
}

// Whether the block is the keyed, translucent block in dest's format.
bool IsKeyedBlockFor(const SDL_Surface* block, const SDL_PixelFormat* dest) {
  const SDL_PixelFormat* f = block->format;
  const Uint32 wanted = SDL_SRCCOLORKEY | SDL_SRCALPHA;
  return (block->flags & wanted) == wanted &&
         f->BitsPerPixel == dest->BitsPerPixel && f->Rmask == dest->Rmask &&
         f->Gmask == dest->Gmask && f->Bmask == dest->Bmask &&
         f->Amask == dest->Amask;
}

SurfaceAlphaBlend::Family ClassicSurfaceFamily(const SDL_Surface* block,
                                               const SDL_PixelFormat* f) {
  const Uint32 key = block->format->colorkey;
  const Uint8 alpha = block->format->alpha;
  if ((block->flags & SDL_RLEACCELOK) != 0) return sb::NotCovered{};
  if (KindOf(f) == Kind::kPalette) {
    if (alpha != SDL_ALPHA_OPAQUE) return sb::Unchanged{};
    // The key copy writes the block's indices unmapped, which gives the right colours only when
    // both palettes agree.
    if (!SamePalette(block->format, f)) return sb::NotCovered{};
    return sb::KeyCopy{key, 0xff};
  }
  // Formats with alpha must be settled before the surface alpha is tested: a surface alpha of 0
  // does not stop their blit, as the block's own alpha decides.
  if (f->Amask == 0xFF000000) return sb::classic::OwnAlphaTop{};
  if (f->Amask != 0) {
    return sb::classic::OwnAlphaChannels{{sb::LayoutOf(f)}};
  }
  if (alpha == 0) return sb::Unchanged{};
  if (alpha == SDL_ALPHA_OPAQUE) {
    // The mask says which source bits are stored. An rgb555 pixel 0x8001 is copied whole, where
    // RgbMask would drop its unused top bit.
    return sb::KeyCopy{key, f->BytesPerPixel == 2 ? 0xffffu : RgbMask(f)};
  }
  return sb::classic::SurfaceKey{{sb::LayoutOf(f)}, key, alpha};
}

SurfaceAlphaBlend::Family CompatSurfaceFamily(const SDL_Surface* block,
                                              const SDL_PixelFormat* f) {
  const Uint32 key = block->format->colorkey;
  const Uint8 alpha = block->format->alpha;
  // No alpha test or palette comparison is needed, since this library refuses the 8-bit blit even
  // at 255.
  if (KindOf(f) == Kind::kPalette) return sb::Unchanged{};
  if (f->Amask != 0) return sb::compat::SlowKey{sb::LayoutOf(f), key};
  if (alpha == 0) return sb::Unchanged{};
  if (alpha == SDL_ALPHA_OPAQUE) return sb::KeyCopy{key, RgbMask(f)};
  return sb::compat::SurfaceKey{sb::compat::Channels(sb::LayoutOf(f)), key,
                                alpha};
}

// [start, start + length) cut to [from, from + span).
struct Run {
  int start, length;
};
// A run wholly outside the span gets length 0, never a negative one: Cut(120, 20, 0, 100) gives
// start 120, length 0, and Cut(-5, 20, 0, 100) gives start 0, length 15.
Run Cut(int start, int length, int from, int span) {
  const int begin = std::max(start, from);
  const int end = std::min(start + length, from + span);
  return {begin, std::max(end - begin, 0)};
}

}  // namespace

SdlLibrary RunningSdlLibrary() {
  // The library is asked on the first call only; later calls return the kept answer.
  static const SdlLibrary library = [] {
    const SDL_version* v = SDL_Linked_Version();
    const int number = SDL_VERSIONNUM(v->major, v->minor, v->patch);
    return number >= SDL_VERSIONNUM(1, 2, 50) ? SdlLibrary::kCompat
                                              : SdlLibrary::kClassic;
  }();
  return library;
}

bool KeepsDestinationAlpha(SdlLibrary library, const SDL_Surface* dest, int x,
                           int y, int w, int h) {
  if (library == SdlLibrary::kClassic || dest->format->Amask == 0) return true;
  const SDL_Rect& clip = dest->clip_rect;
  const Run blitX = Cut(x, w, clip.x, clip.w);
  const Run blitY = Cut(y, h, clip.y, clip.h);
  if (blitX.length == 0 || blitY.length == 0) return true;
  // The saved rectangle ignores the clip rectangle, so a clip that moves the blit's start makes
  // the two differ.
  const Run savedX = Cut(x, dest->w, 0, dest->w);
  const Run savedY = Cut(y, dest->h, 0, dest->h);
  // On an unclipped 100 x 50 destination, a 20 x 10 block at (80, 5) blits and saves 20 columns,
  // so alpha is kept. At (30, 5) it blits 20 but saves 70, so only a block one row high would
  // pass.
  return blitX.start == savedX.start && blitY.start == savedY.start &&
         blitX.length <= savedX.length && blitY.length <= savedY.length &&
         (blitX.length == savedX.length || blitY.length == 1);
}

sdl_blend::compat::Channels::Channels(const ChannelLayout& l) : layout(l) {
  for (int c = 0; c < 4; ++c) {
    const Uint32 loss = layout.loss[c];
    // A loss of 8 or more means the channel has no bits; top is then 0 and every entry 255, which
    // also avoids dividing by zero. A loss of 3 gives top 31, so field value 16 expands to 131 and
    // 31 to 255.
    const Uint32 top = loss >= 8 ? 0 : (1u << (8 - loss)) - 1;
    for (Uint32 v = 0; v < 256; ++v) {
      expand[c][v] = top == 0 ? 255 : static_cast<Uint8>(v * 255 / top);
    }
  }
}

PixelAlphaBlend::PixelAlphaBlend(const SDL_PixelFormat* dest,
                                 SdlLibrary library)
    : library_(library),
      family_(library == SdlLibrary::kClassic ? ClassicPixelFamily(dest)
                                              : CompatPixelFamily(dest)) {}

SurfaceAlphaBlend::SurfaceAlphaBlend(const SDL_Surface* block,
                                     const SDL_PixelFormat* dest,
                                     SdlLibrary library)
    : library_(library), family_(sb::NotCovered{}) {
  // The functions below test little more than the palette and Amask, so unknown masks must be
  // turned away here; returning early leaves NotCovered in place.
  if (KindOf(dest) == Kind::kNone || !IsKeyedBlockFor(block, dest)) return;
  family_ = library == SdlLibrary::kClassic ? ClassicSurfaceFamily(block, dest)
                                            : CompatSurfaceFamily(block, dest);
}

}  // namespace wordblit::detail
