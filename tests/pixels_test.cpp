#include "gfx/pixels.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/collision.h"
#include "gfx/display.h"
#include "support/sdl_fixture.h"

namespace {

// Pixels put at every place of a surface whose rows are padded read back
// with the bits the depth keeps, both through GetPixel and through the
// test's own reader, and the padding at the end of each row stays as it
// was: the row stride is the pitch, not w * bytes.
class PixelRoundTripTest : public SdlTest,
                           public ::testing::WithParamInterface<int> {};

Uint32 KeptBits(int bytes, Uint32 value) {
  return bytes == 4 ? value : value & ((Uint32{1} << (8 * bytes)) - 1);
}

TEST_P(PixelRoundTripTest, PutThenGetOnPaddedRows) {
  const int bpp = GetParam();
  const int bytes = bpp / 8;
  const int w = 7, h = 3, padding = 4;
  const int pitch = w * bytes + padding;
  const Uint8 sentinel = 0xA5;
  std::vector<Uint8> memory(pitch * h, sentinel);
  const SurfacePtr s(
      SDL_CreateRGBSurfaceFrom(memory.data(), w, h, bpp, pitch, 0, 0, 0, 0));
  ASSERT_NE(s, nullptr) << SDL_GetError();
  ASSERT_EQ(s->pitch, pitch);

  auto valueAt = [](int x, int y) {
    return 0xF1E2D3C4u + 0x01010101u * static_cast<Uint32>(x + 8 * y);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) PutPixel(s.get(), x, y, valueAt(x, y));

  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Uint32 want = KeptBits(bytes, valueAt(x, y));
      EXPECT_EQ(GetPixel(s.get(), x, y), want) << x << ", " << y;
      EXPECT_EQ(ReadPixel(s.get(), x, y), want) << x << ", " << y;
    }
    for (int i = w * bytes; i < pitch; ++i) {
      EXPECT_EQ(memory[y * pitch + i], sentinel) << "row " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, PixelRoundTripTest,
                         ::testing::Values(8, 16, 24, 32));

// A surface over caller memory may start at an odd address and have an odd
// pitch, so that its 16- and 32-bit pixels lie at any alignment. GetPixel,
// PutPixel and the collision test read and write them byte-exactly (the
// sanitizer run reports any misaligned access).
class UnalignedPixelsTest : public SdlTest,
                            public ::testing::WithParamInterface<int> {};

TEST_P(UnalignedPixelsTest, PixelsAtAnyAlignmentAreReadAndWritten) {
  const int bpp = GetParam();
  const int bytes = bpp / 8;
  const int w = 5, h = 3, pitch = w * bytes + 1;
  std::vector<Uint8> memory(1 + pitch * h, 0);
  SurfacePtr s(SDL_CreateRGBSurfaceFrom(memory.data() + 1, w, h, bpp, pitch, 0,
                                        0, 0, 0));
  ASSERT_NE(s, nullptr) << SDL_GetError();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Uint32 value = 0x89ABCDEFu + static_cast<Uint32>(x * 77 + y);
      PutPixel(s.get(), x, y, value);
      EXPECT_EQ(GetPixel(s.get(), x, y), KeptBits(bytes, value));
      EXPECT_EQ(ReadPixel(s.get(), x, y), KeptBits(bytes, value));
    }
  }
  // Transparent everywhere but one pixel: the collision test finds it.
  FillSurface(s.get(), nullptr, COLOR_TRANSPARENT);
  PutPixel(s.get(), 3, 2, MapColor(s->format, COLOR_RED));
  const SurfacePtr solid = NewSurface(2, 2, bpp);
  FillSurface(solid.get(), nullptr, COLOR_RED);
  const SDL_Rect at = MakeRect(0, 0, w, h);
  const SDL_Rect onPixel = MakeRect(2, 1, 2, 2);
  const SDL_Rect offPixel = MakeRect(0, 0, 2, 2);
  EXPECT_TRUE(PixelCollision(nullptr, &at, s.get(), &onPixel, solid.get()));
  EXPECT_TRUE(PixelCollision(nullptr, &onPixel, solid.get(), &at, s.get()));
  EXPECT_FALSE(PixelCollision(nullptr, &at, s.get(), &offPixel, solid.get()));
}

INSTANTIATE_TEST_SUITE_P(Depths, UnalignedPixelsTest,
                         ::testing::Values(16, 32));

class PixelsTest : public SdlTest {};

TEST_F(PixelsTest, NarrowDepthsKeepOnlyTheirLowBits) {
  const SurfacePtr s8 = NewSurface(3, 1, 8);
  PutPixel(s8.get(), 1, 0, 511);
  EXPECT_EQ(ReadPixel(s8.get(), 1, 0), 255u);
  EXPECT_EQ(ReadPixel(s8.get(), 2, 0), 0u);

  const SurfacePtr s16 = NewSurface(3, 1, 16);
  PutPixel(s16.get(), 1, 0, 0x12345678);
  EXPECT_EQ(ReadPixel(s16.get(), 1, 0), 0x5678u);
  EXPECT_EQ(ReadPixel(s16.get(), 2, 0), 0u);
}

TEST_F(PixelsTest, ThreeBytePixelsAreInHostByteOrder) {
  const SurfacePtr s = NewSurface(3, 1, 24);
  ASSERT_EQ(s->format->BytesPerPixel, 3);
  PutPixel(s.get(), 1, 0, 0xAA112233);
  const Uint8* bytes = static_cast<const Uint8*>(s->pixels) + 3;
  const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
  EXPECT_EQ(bytes[0], little ? 0x33 : 0x11);
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], little ? 0x11 : 0x33);
  EXPECT_EQ(bytes[3], 0) << "bits 24-31 reached the next pixel";
  EXPECT_EQ(GetPixel(s.get(), 1, 0), 0x112233u);

  Uint8* raw = static_cast<Uint8*>(s->pixels);
  raw[0] = 0x01;
  raw[1] = 0x02;
  raw[2] = 0x03;
  EXPECT_EQ(GetPixel(s.get(), 0, 0), little ? 0x030201u : 0x010203u);
}

TEST_F(PixelsTest, DepthOutsideOneToFourReadsZeroAndWritesNothing) {
  const SurfacePtr s = NewSurface(2, 2, 32);
  SDL_FillRect(s.get(), nullptr, 0xFFFFFFFF);
  const Uint8 real = s->format->BytesPerPixel;
  for (const Uint8 odd : {0, 5, 8}) {
    SCOPED_TRACE(odd);
    s->format->BytesPerPixel = odd;
    const Uint32 read = GetPixel(s.get(), 1, 1);
    PutPixel(s.get(), 1, 1, 0x12345678);
    s->format->BytesPerPixel = real;
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(ReadPixel(s.get(), 1, 1), 0xFFFFFFFFu);
  }
}

TEST_F(PixelsTest, CopyOfNullIsNull) {
  EXPECT_EQ(CopySurface(nullptr), nullptr);
}

// A copy has the source's size, format, colour key and pixels, and can be
// changed without changing the source.
class CopySurfaceTest : public SdlTest,
                        public ::testing::WithParamInterface<int> {};

TEST_P(CopySurfaceTest, CopyIsEqualAndIndependent) {
  const int bpp = GetParam();
  const SurfacePtr source = NewSurface(5, 3, bpp);
  if (bpp == 8) {
    // SDL refuses to convert an 8-bit surface whose palette holds nothing.
    SDL_Color grays[256];
    for (int i = 0; i < 256; ++i) grays[i] = {Uint8(i), Uint8(i), Uint8(i), 0};
    SDL_SetColors(source.get(), grays, 0, 256);
  }
  for (int y = 0; y < source->h; ++y)
    for (int x = 0; x < source->w; ++x)
      PutPixel(source.get(), x, y, static_cast<Uint32>(x * 40 + y * 9 + 1));
  SDL_SetColorKey(source.get(), SDL_SRCCOLORKEY, 1);

  const SurfacePtr copy(CopySurface(source.get()));
  ASSERT_NE(copy, nullptr) << SDL_GetError();
  EXPECT_NE(copy->pixels, source->pixels);
  EXPECT_EQ(copy->format->BitsPerPixel, source->format->BitsPerPixel);
  EXPECT_EQ(copy->format->Rmask, source->format->Rmask);
  EXPECT_EQ(copy->format->Gmask, source->format->Gmask);
  EXPECT_EQ(copy->format->Bmask, source->format->Bmask);
  EXPECT_EQ(copy->flags & SDL_SRCCOLORKEY, Uint32{SDL_SRCCOLORKEY});
  EXPECT_EQ(copy->format->colorkey, source->format->colorkey);
  EXPECT_TRUE(SurfacesEqual(source.get(), copy.get()));

  const Uint32 before = ReadPixel(source.get(), 2, 1);
  PutPixel(copy.get(), 2, 1, before + 1);
  EXPECT_EQ(ReadPixel(copy.get(), 2, 1), before + 1);
  EXPECT_EQ(ReadPixel(source.get(), 2, 1), before);
}

INSTANTIATE_TEST_SUITE_P(Depths, CopySurfaceTest,
                         ::testing::Values(8, 16, 24, 32));

// A sprite colour-keyed on COLOR_TRANSPARENT in a format with an alpha
// channel: the SDL-2-based SDL 1.2 converts such a surface by clearing the
// alpha of its keyed pixels, so a copy made by conversion alone would hold
// other pixel values than its source, and collide where the source does not.
TEST_F(PixelsTest, ACopyOfAKeyedSurfaceWithAlphaKeepsItsPixels) {
  const SurfacePtr sprite =
      NewSurface(8, 8, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
  ASSERT_NE(sprite, nullptr);
  const Uint32 empty = MapColor(sprite->format, COLOR_TRANSPARENT);
  FillSurface(sprite.get(), nullptr, COLOR_TRANSPARENT);
  SDL_Rect solid = MakeRect(6, 6, 2, 2);
  FillSurface(sprite.get(), &solid, COLOR_RED);
  ASSERT_EQ(SDL_SetColorKey(sprite.get(), SDL_SRCCOLORKEY, empty), 0);

  const SurfacePtr copy(CopySurface(sprite.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(SurfacesEqual(sprite.get(), copy.get()));
  EXPECT_EQ(copy->flags & SDL_SRCCOLORKEY, Uint32{SDL_SRCCOLORKEY});

  const SurfacePtr other = NewSurface(8, 8, 32);
  FillSurface(other.get(), nullptr, COLOR_RED);
  const SDL_Rect at = MakeRect(0, 0, 4, 4);  // only transparent pixels
  const SDL_Rect otherAt = MakeRect(0, 0, 8, 8);
  EXPECT_FALSE(
      PixelCollision(nullptr, &at, sprite.get(), &otherAt, other.get()));
  EXPECT_FALSE(PixelCollision(nullptr, &at, copy.get(), &otherAt, other.get()));
}

}  // namespace
