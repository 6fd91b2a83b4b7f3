// The blends of text/paint/sdl_blend.h against SDL's own blits, on whichever
// SDL 1.2 library the test runs on: every alpha, a set of colours and
// destination values, every covered destination format.
#include "text/paint/sdl_blend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "support/sdl_fixture.h"

namespace {

using wordblit::detail::PixelAlphaBlend;
using wordblit::detail::RunningSdlLibrary;
using wordblit::detail::SurfaceAlphaBlend;

enum class Palette { kNone, kDither, kScattered, kSixteen };

struct FormatCase {
  const char* name;
  int bpp;
  Uint32 r, g, b, a;
  Palette palette;
};

void PrintTo(const FormatCase& f, std::ostream* out) { *out << f.name; }

const FormatCase kFormats[] = {
    {"rgb565", 16, 0xF800, 0x07E0, 0x001F, 0, Palette::kNone},
    {"bgr565", 16, 0x001F, 0x07E0, 0xF800, 0, Palette::kNone},
    {"rgb555", 16, 0x7C00, 0x03E0, 0x001F, 0, Palette::kNone},
    {"bgr555", 16, 0x001F, 0x03E0, 0x7C00, 0, Palette::kNone},
    {"rgb888", 24, 0xFF0000, 0xFF00, 0xFF, 0, Palette::kNone},
    {"bgr888", 24, 0xFF, 0xFF00, 0xFF0000, 0, Palette::kNone},
    {"xrgb8888", 32, 0xFF0000, 0xFF00, 0xFF, 0, Palette::kNone},
    {"xbgr8888", 32, 0xFF, 0xFF00, 0xFF0000, 0, Palette::kNone},
    {"argb8888", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, Palette::kNone},
    {"abgr8888", 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, Palette::kNone},
    {"rgba8888", 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF, Palette::kNone},
    {"bgra8888", 32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF, Palette::kNone},
    {"rgbx8888", 32, 0xFF000000, 0xFF0000, 0xFF00, 0, Palette::kNone},
    {"bgrx8888", 32, 0xFF00, 0xFF0000, 0xFF000000, 0, Palette::kNone},
    {"index8_dither", 8, 0, 0, 0, 0, Palette::kDither},
    {"index8_scattered", 8, 0, 0, 0, 0, Palette::kScattered},
    {"index8_sixteen", 8, 0, 0, 0, 0, Palette::kSixteen},
};

// Colours at the ends, in the middle and where >> 8 and / 255 part.
const SDL_Color kColours[] = {
    {0, 0, 0, 0},     {255, 255, 255, 0}, {0, 0, 255, 0},    {128, 64, 200, 0},
    {37, 211, 93, 0}, {254, 1, 128, 0},   {127, 128, 129, 0}};
const Uint8 kDestAlphas[] = {0, 1, 127, 161, 254, 255};
const Uint8 kIndices[] = {0, 1, 7, 100, 161, 255};
constexpr Uint32 kBlendedMasks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF,
                                     0xFF000000};

std::vector<SDL_Color> PaletteColours(Palette palette) {
  std::vector<SDL_Color> colours;
  const int count = palette == Palette::kSixteen ? 16 : 256;
  for (int i = 0; i < count; ++i) {
    SDL_Color c{0, 0, 0, 0};
    if (palette == Palette::kDither) {
      const int r = i & 0xe0, g = (i << 3) & 0xe0, b = (i & 3) * 0x55;
      c.r = static_cast<Uint8>(r | r >> 3 | r >> 6);
      c.g = static_cast<Uint8>(g | g >> 3 | g >> 6);
      c.b = static_cast<Uint8>(b);
    } else {
      c.r = static_cast<Uint8>(i * 97 + 13);
      c.g = static_cast<Uint8>(i * 57 + 101);
      c.b = static_cast<Uint8>(i * 31 + 7);
    }
    colours.push_back(c);
  }
  return colours;
}

SurfacePtr NewDest(const FormatCase& f, int w, int h = 1) {
  SurfacePtr s = NewSurface(w, h, f.bpp, f.r, f.g, f.b, f.a);
  if (s && f.palette != Palette::kNone) {
    std::vector<SDL_Color> colours = PaletteColours(f.palette);
    SDL_SetColors(s.get(), colours.data(), 0, static_cast<int>(colours.size()));
  }
  return s;
}

void WritePixel(SDL_Surface* s, int x, int y, Uint32 value) {
  SDL_LockSurface(s);
  Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch +
             x * s->format->BytesPerPixel;
  switch (s->format->BytesPerPixel) {
    case 1: *p = static_cast<Uint8>(value); break;
    case 2: {
      const Uint16 unit = static_cast<Uint16>(value);
      std::memcpy(p, &unit, sizeof unit);
      break;
    }
    case 3:
      for (int i = 0; i < 3; ++i) {
        const int shift = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 8 * i : 16 - 8 * i;
        p[i] = static_cast<Uint8>(value >> shift);
      }
      break;
    case 4: std::memcpy(p, &value, sizeof value); break;
  }
  SDL_UnlockSurface(s);
}

// The bits of a pixel of `f` that no channel uses (padding, rgb555's top
// bit), set to an irregular pattern.
Uint32 SpareBits(const SDL_PixelFormat* f) {
  const Uint32 width =
      f->BytesPerPixel == 4 ? ~0u : (1u << (8 * f->BytesPerPixel)) - 1;
  return width & ~(f->Rmask | f->Gmask | f->Bmask | f->Amask) & 0xA5A5A5A5u;
}

// Destination values: each colour, with every test alpha where the format
// has alpha, else also with its spare bits set; for a palette, indices.
std::vector<Uint32> DestValues(const SDL_PixelFormat* f) {
  if (f->BytesPerPixel == 1) return {std::begin(kIndices), std::end(kIndices)};
  std::vector<Uint32> values;
  for (const SDL_Color& c : kColours) {
    const Uint32 rgb = SDL_MapRGB(f, c.r, c.g, c.b) & ~f->Amask;
    if (f->Amask == 0) {
      values.push_back(rgb);
      if (SpareBits(f) != 0) values.push_back(rgb | SpareBits(f));
      continue;
    }
    for (Uint8 a : kDestAlphas) values.push_back(rgb | Uint32{a} << f->Ashift);
  }
  return values;
}

std::string Describe(const char* what, Uint32 dest, Uint32 source, int alpha,
                     Uint32 got, Uint32 want) {
  std::ostringstream out;
  out << std::hex << what << ": dest 0x" << dest << " source 0x" << source
      << std::dec << " alpha " << alpha << std::hex << ": SDL 0x" << got
      << ", module 0x" << want << "\n";
  return out.str();
}

// Mismatches, counted, the first few described.
struct Mismatches {
  int count = 0;
  std::string first;
  void Add(const std::string& line) {
    if (count++ < 8) first += line;
  }
};

class SdlBlendTest : public SdlTest,
                     public ::testing::WithParamInterface<FormatCase> {};

// A 256-pixel blended block of one colour, alpha 0 to 255 along it, blitted
// onto a 256-pixel destination filled with one value: SDL's row against the
// blender's, computed through Visit as an inner loop would.
TEST_P(SdlBlendTest, PixelAlphaMatchesSdlBlit) {
  const SurfacePtr dest = NewDest(GetParam(), 256);
  ASSERT_NE(dest, nullptr) << SDL_GetError();
  const PixelAlphaBlend blend(dest->format, RunningSdlLibrary());
  ASSERT_TRUE(blend.exact());
  const SurfacePtr source =
      NewSurface(256, 1, 32, kBlendedMasks[0], kBlendedMasks[1],
                 kBlendedMasks[2], kBlendedMasks[3]);
  ASSERT_NE(source, nullptr) << SDL_GetError();
  Mismatches mismatches;
  for (const SDL_Color& c : kColours) {
    for (int a = 0; a < 256; ++a) {
      WritePixel(source.get(), a, 0,
                 SDL_MapRGBA(source->format, c.r, c.g, c.b, Uint8(a)));
    }
    for (Uint32 value : DestValues(dest->format)) {
      SDL_FillRect(dest.get(), nullptr, value);
      SDL_Rect place = {0, 0, 0, 0};
      SDL_BlitSurface(source.get(), nullptr, dest.get(), &place);
      Uint32 want[256];
      blend.Visit([&](const auto& blender) {
        for (int a = 0; a < 256; ++a) {
          want[a] = blender.Blend(value, c.r, c.g, c.b, Uint8(a));
        }
      });
      for (int a = 0; a < 256; ++a) {
        const Uint32 got = ReadPixel(dest.get(), a, 0);
        const Uint32 colour = ReadPixel(source.get(), a, 0);
        if (got != want[a])
          mismatches.Add(
              Describe("pixel alpha", value, colour, a, got, want[a]));
      }
    }
  }
  EXPECT_EQ(mismatches.count, 0) << mismatches.first;
}

// The block's pixels: the key, the other colours, and the key's colour with
// its spare bits or alpha changed (the key compares whole pixels, or all
// but alpha).
std::vector<Uint32> BlockValues(const SDL_PixelFormat* f, Uint32 key) {
  std::vector<Uint32> values = {key};
  if (f->BytesPerPixel == 1) {
    values.insert(values.end(), {0, 1, 7, 100, 255});
    return values;
  }
  for (const SDL_Color& c : kColours)
    values.push_back(SDL_MapRGB(f, c.r, c.g, c.b));
  if (SpareBits(f) != 0) values.push_back(key | SpareBits(f));
  // Translucent pixels: the key's colour and another.
  const Uint32 other = SDL_MapRGB(f, 128, 64, 200);
  for (Uint8 a : {0, 1, 128, 254}) {
    if (f->Amask == 0) break;
    values.push_back((key & ~f->Amask) | Uint32{a} << f->Ashift);
    values.push_back((other & ~f->Amask) | Uint32{a} << f->Ashift);
  }
  return values;
}

// The keyed block in the destination's format, made translucent with each
// surface alpha in turn, blitted onto a destination filled with one value.
TEST_P(SdlBlendTest, SurfaceAlphaMatchesSdlBlit) {
  const SurfacePtr probe = NewDest(GetParam(), 1);
  ASSERT_NE(probe, nullptr) << SDL_GetError();
  const Uint32 key = SDL_MapRGB(probe->format, 12, 200, 77);
  std::vector<Uint32> pixels = BlockValues(probe->format, key);
  const int w = static_cast<int>(pixels.size());
  const SurfacePtr dest = NewDest(GetParam(), w);
  const SurfacePtr block = NewDest(GetParam(), w);
  ASSERT_TRUE(dest && block) << SDL_GetError();
  for (int i = 0; i < w; ++i) WritePixel(block.get(), i, 0, pixels[i]);
  // As the library makes it: opaque, keyed, and blitted once before fading.
  SDL_SetAlpha(block.get(), 0, SDL_ALPHA_OPAQUE);
  SDL_SetColorKey(block.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
  SDL_BlitSurface(block.get(), nullptr, dest.get(), nullptr);
  Mismatches mismatches;
  for (int alpha = 0; alpha < 256; ++alpha) {
    SDL_SetAlpha(block.get(), SDL_SRCALPHA, static_cast<Uint8>(alpha));
    const SurfaceAlphaBlend blend(block.get(), dest->format,
                                  RunningSdlLibrary());
    ASSERT_TRUE(blend.exact()) << "alpha " << alpha;
    // The pixels SDL blends, as a caller reads them now: classic SDL's RLE
    // round trip gives pixels of the key's colour the key's alpha.
    for (int i = 0; i < w; ++i) pixels[i] = ReadPixel(block.get(), i, 0);
    for (Uint32 value : DestValues(dest->format)) {
      SDL_FillRect(dest.get(), nullptr, value);
      SDL_Rect place = {0, 0, 0, 0};
      SDL_BlitSurface(block.get(), nullptr, dest.get(), &place);
      for (int i = 0; i < w; ++i) {
        const Uint32 got = ReadPixel(dest.get(), i, 0);
        const Uint32 want = blend.Blend(value, pixels[i]);
        if (got != want)
          mismatches.Add(
              Describe("surface alpha", value, pixels[i], alpha, got, want));
      }
    }
  }
  EXPECT_EQ(mismatches.count, 0) << mismatches.first;
}

// A 4 x 3 blended block at places on and off a 9 x 7 destination with alpha
// whose pixels' alpha all differ. Where the module says the blit keeps each
// pixel's alpha, SDL's whole result is the per-pixel blend inside the blit
// and the destination elsewhere; where it says not, SDL's result is not that
// (sdl12-compat writes other pixels' alpha back).
struct Place {
  int x, y;
};
const Place kPlaces[] = {{0, 0}, {5, 0},  {5, 4},  {2, 3}, {-2, -1},
                         {6, 5}, {0, 6},  {-3, 6}, {8, 0}, {-2, 4},
                         {9, 7}, {-4, 0}, {0, -3}};

class SdlBlendPlaceTest : public SdlTest,
                          public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SdlBlendPlaceTest, KeepsAlphaWhereTheModuleSays) {
  const SurfacePtr dest = NewDest(GetParam(), 9, 7);
  const SurfacePtr block =
      NewSurface(4, 3, 32, kBlendedMasks[0], kBlendedMasks[1], kBlendedMasks[2],
                 kBlendedMasks[3]);
  ASSERT_TRUE(dest && block) << SDL_GetError();
  const Uint8 alphas[12] = {0, 255, 1, 128, 0, 254, 77, 0, 200, 255, 0, 31};
  for (int i = 0; i < 12; ++i) {
    WritePixel(block.get(), i % 4, i / 4,
               SDL_MapRGBA(block->format, 200, 30, 60, alphas[i]));
  }
  const PixelAlphaBlend blend(dest->format, RunningSdlLibrary());
  for (const Place& p : kPlaces) {
    std::vector<Uint32> before;
    for (int i = 0; i < 63; ++i) {
      const Uint8 a = static_cast<Uint8>(i * 37 + 5);
      before.push_back(SDL_MapRGBA(dest->format, 40, 90, 160, a));
      WritePixel(dest.get(), i % 9, i / 9, before.back());
    }
    SDL_Rect place = {static_cast<Sint16>(p.x), static_cast<Sint16>(p.y), 0, 0};
    SDL_BlitSurface(block.get(), nullptr, dest.get(), &place);
    int differing = 0;
    for (int i = 0; i < 63; ++i) {
      const int bx = i % 9 - p.x, by = i / 9 - p.y;
      const bool inside = bx >= 0 && bx < 4 && by >= 0 && by < 3;
      const Uint32 want =
          inside ? blend.Blend(before[i], 200, 30, 60, alphas[by * 4 + bx])
                 : before[i];
      if (ReadPixel(dest.get(), i % 9, i / 9) != want) ++differing;
    }
    if (blend.ExactAt(dest.get(), p.x, p.y, 4, 3)) {
      EXPECT_EQ(differing, 0) << "at " << p.x << ", " << p.y;
    } else {
      EXPECT_GT(differing, 0) << "at " << p.x << ", " << p.y;
    }
  }
}

// argb8888 (alpha in the top byte) and rgba8888.
INSTANTIATE_TEST_SUITE_P(AlphaFormats, SdlBlendPlaceTest,
                         ::testing::Values(kFormats[8], kFormats[10]),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Formats, SdlBlendTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
