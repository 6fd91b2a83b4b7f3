#include "gfx/collision.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/display.h"
#include "gfx/rect_tests.h"
#include "support/sdl_fixture.h"

namespace {

// A w x h sprite filled with COLOR_TRANSPARENT, with `solid` (in the
// sprite's own coordinates) painted red.
SurfacePtr Sprite(int bpp, int w, int h, SDL_Rect solid) {
  SurfacePtr s = NewSurface(w, h, bpp);
  FillSurface(s.get(), nullptr, COLOR_TRANSPARENT);
  FillSurface(s.get(), &solid, COLOR_RED);
  return s;
}

SurfacePtr SolidSprite(int bpp, int w, int h) {
  return Sprite(bpp, w, h, MakeRect(0, 0, w, h));
}

struct SpriteCase {
  const char* name;
  SDL_Rect rectA, solidA;  // solid parts in each sprite's own coordinates
  SDL_Rect rectB, solidB;
  bool want;
};

void PrintTo(const SpriteCase& c, std::ostream* out) { *out << c.name; }

const SpriteCase kSpriteCases[] = {
    {"SharedEdge", MakeRect(0, 0, 10, 10), MakeRect(0, 0, 10, 10),
     MakeRect(10, 0, 10, 10), MakeRect(0, 0, 10, 10), false},
    {"Disjoint", MakeRect(0, 0, 10, 10), MakeRect(0, 0, 10, 10),
     MakeRect(20, 20, 10, 10), MakeRect(0, 0, 10, 10), false},
    {"OpaqueOverlap", MakeRect(0, 0, 10, 10), MakeRect(0, 0, 10, 10),
     MakeRect(5, 5, 10, 10), MakeRect(0, 0, 10, 10), true},
    {"NestedOverTransparent", MakeRect(0, 0, 20, 20), MakeRect(0, 0, 5, 5),
     MakeRect(8, 8, 4, 4), MakeRect(0, 0, 4, 4), false},
    {"NestedOverOnePixel", MakeRect(0, 0, 20, 20), MakeRect(11, 11, 1, 1),
     MakeRect(8, 8, 4, 4), MakeRect(0, 0, 4, 4), true},
    // A is solid in its left half only; B starts where that half ends...
    {"OnlyTransparentInOverlap", MakeRect(0, 0, 10, 10), MakeRect(0, 0, 5, 10),
     MakeRect(5, 0, 10, 10), MakeRect(0, 0, 10, 10), false},
    // ...or one column earlier.
    {"OneSolidColumn", MakeRect(0, 0, 10, 10), MakeRect(0, 0, 5, 10),
     MakeRect(4, 0, 10, 10), MakeRect(0, 0, 10, 10), true},
    // Both solid in the overlap, but never at the same point.
    {"SolidPartsMiss", MakeRect(0, 0, 10, 10), MakeRect(0, 0, 10, 5),
     MakeRect(3, 3, 10, 10), MakeRect(0, 2, 10, 8), false},
    // The common part really starts at (-1, -1).
    {"CornerAtMinusOne", MakeRect(-1, -1, 10, 10), MakeRect(0, 0, 10, 10),
     MakeRect(-5, -5, 10, 10), MakeRect(0, 0, 10, 10), true},
};

class SpriteCollisionTest
    : public SdlTest,
      public ::testing::WithParamInterface<std::tuple<int, SpriteCase>> {};

TEST_P(SpriteCollisionTest, FindsSolidPixelsInCommon) {
  const auto [bpp, c] = GetParam();
  const SurfacePtr a = Sprite(bpp, c.rectA.w, c.rectA.h, c.solidA);
  const SurfacePtr b = Sprite(bpp, c.rectB.w, c.rectB.h, c.solidB);
  EXPECT_EQ(PixelCollision(nullptr, &c.rectA, a.get(), &c.rectB, b.get()),
            c.want);
  EXPECT_EQ(PixelCollision(nullptr, &c.rectB, b.get(), &c.rectA, a.get()),
            c.want);
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteCollisionTest,
                         ::testing::Combine(::testing::Values(16, 24, 32),
                                            ::testing::ValuesIn(kSpriteCases)),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).name) +
                                  "_" + std::to_string(std::get<0>(info.param));
                         });

class CollisionTest : public SdlTest {};

TEST_F(CollisionTest, CallerOverlapIsUsedAsGiven) {
  // A's only solid pixel is (7, 7), outside the part rectA claims.
  const SurfacePtr a = Sprite(32, 10, 10, MakeRect(7, 7, 1, 1));
  const SurfacePtr b = SolidSprite(32, 3, 3);
  const SDL_Rect rectA = MakeRect(0, 0, 5, 5);
  const SDL_Rect rectB = MakeRect(7, 7, 3, 3);
  EXPECT_FALSE(PixelCollision(nullptr, &rectA, a.get(), &rectB, b.get()));
  struct Case {
    SDL_Rect overlap;
    bool want;
  };
  const Case cases[] = {
      {MakeRect(7, 7, 1, 1), true},  // rectangles apart, the caller knows
      {MakeRect(6, 6, 3, 3), true},
      {MakeRect(8, 7, 2, 3), false},    // misses A's solid pixel
      {MakeRect(-1, -1, 0, 0), false},  // taken as it is: nothing to scan
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.overlap.x << ", " << c.overlap.y << ", " << c.overlap.w
                 << ", " << c.overlap.h);
    EXPECT_EQ(PixelCollision(&c.overlap, &rectA, a.get(), &rectB, b.get()),
              c.want);
  }
}

// A surface's pixels seen through a window into a larger buffer that is
// solid all round it: a read outside the surface would find solid pixels.
struct FencedSurface {
  std::vector<Uint32> memory;
  SurfacePtr surface;
};

FencedSurface TransparentInsideSolidFence(int w, int h, int fence) {
  FencedSurface f;
  const int stride = w + 2 * fence;
  const SurfacePtr probe = NewSurface(1, 1, 32);
  f.memory.assign(stride * (h + 2 * fence), MapColor(probe->format, COLOR_RED));
  Uint32* first = f.memory.data() + fence * stride + fence;
  f.surface.reset(SDL_CreateRGBSurfaceFrom(
      first, w, h, 32, stride * 4, probe->format->Rmask, probe->format->Gmask,
      probe->format->Bmask, 0));
  FillSurface(f.surface.get(), nullptr, COLOR_TRANSPARENT);
  return f;
}

// A surface of exactly w x h pixels (nothing around it to read by mistake:
// the sanitizer and memcheck runs turn such a read into a failure), solid
// red or all COLOR_TRANSPARENT. An 8-bit one gets a palette holding both
// colours.
SurfacePtr ExactSprite(int bpp, int w, int h, bool solid) {
  SurfacePtr s = NewSurface(w, h, bpp);
  if (!s) return s;
  if (bpp == 8) {
    SDL_Color colors[2] = {COLOR_TRANSPARENT, COLOR_RED};
    SDL_SetColors(s.get(), colors, 0, 2);
  }
  FillSurface(s.get(), nullptr, solid ? COLOR_RED : COLOR_TRANSPARENT);
  return s;
}

// Rectangles of any value, larger than their 10 x 10 surfaces, far off or
// past 16 bits, and caller overlaps of any extent: only pixels inside both
// surfaces are read. `collide` is the answer for two solid surfaces.
struct OutsideCase {
  const char* name;
  SDL_Rect rectA, rectB;
  bool withOverlap;
  SDL_Rect overlap;
  bool collide;
};

const OutsideCase kOutsideCases[] = {
    // A's rectangle claims 1000 x 1000 of a 10 x 10 surface; B lies in the
    // claimed part but past the surface.
    {"RectLargerThanSurface",
     MakeRect(0, 0, 1000, 1000),
     MakeRect(500, 500, 10, 10),
     false,
     {},
     false},
    {"RectLargerThanSurfaceNear",
     MakeRect(0, 0, 30, 30),
     MakeRect(12, 12, 10, 10),
     false,
     {},
     false},
    {"RectLargerThanSurfaceTouching",
     MakeRect(0, 0, 1000, 1000),
     MakeRect(9, 9, 10, 10),
     false,
     {},
     true},
    {"NegativePositions",
     MakeRect(-5, -5, 10, 10),
     MakeRect(-8, -8, 10, 10),
     false,
     {},
     true},
    {"NegativeApart",
     MakeRect(-30, -30, 10, 10),
     MakeRect(-8, -8, 10, 10),
     false,
     {},
     false},
    // The smallest position with the largest size: edges past 16 bits.
    {"MostNegativeLargest",
     MakeRect(-32768, -32768, 65535, 65535),
     MakeRect(0, 0, 10, 10),
     false,
     {},
     false},
    {"EdgesPast16Bits",
     MakeRect(32760, 32760, 65535, 65535),
     MakeRect(32765, 32765, 10, 10),
     false,
     {},
     true},
    // Caller overlaps before the surfaces, past them, over everything.
    {"OverlapBeforeTheSurface", MakeRect(0, 0, 10, 10),
     MakeRect(-5, -5, 10, 10), true, MakeRect(-5, -5, 10, 10), true},
    {"OverlapPastBothSurfaces", MakeRect(0, 0, 10, 10), MakeRect(0, 0, 10, 10),
     true, MakeRect(-20, -20, 60, 60), true},
    {"OverlapEverywhere", MakeRect(0, 0, 10, 10), MakeRect(3, 3, 10, 10), true,
     MakeRect(-32768, -32768, 65535, 65535), true},
    {"OverlapOutsideBoth", MakeRect(0, 0, 10, 10), MakeRect(0, 0, 10, 10), true,
     MakeRect(20000, 20000, 65535, 65535), false},
};

TEST_F(CollisionTest, ReadsOnlyInsideBothSurfaces) {
  FencedSurface fenced = TransparentInsideSolidFence(10, 10, 20);
  ASSERT_NE(fenced.surface, nullptr) << SDL_GetError();
  for (const int bpp : {8, 16, 24, 32}) {
    const SurfacePtr a = ExactSprite(bpp, 10, 10, true);
    const SurfacePtr b = ExactSprite(bpp, 10, 10, true);
    const SurfacePtr clear = ExactSprite(bpp, 10, 10, false);
    ASSERT_TRUE(a && b && clear);
    for (const OutsideCase& c : kOutsideCases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(bpp) +
                   " bits");
      const SDL_Rect* overlap = c.withOverlap ? &c.overlap : nullptr;
      EXPECT_EQ(PixelCollision(overlap, &c.rectA, a.get(), &c.rectB, b.get()),
                c.collide);
      EXPECT_EQ(PixelCollision(overlap, &c.rectB, b.get(), &c.rectA, a.get()),
                c.collide);
      EXPECT_FALSE(
          PixelCollision(overlap, &c.rectA, a.get(), &c.rectB, clear.get()));
      if (bpp != 32) continue;
      // Transparent inside a solid fence: anything read outside it hits.
      EXPECT_FALSE(PixelCollision(overlap, &c.rectA, fenced.surface.get(),
                                  &c.rectB, b.get()));
      EXPECT_FALSE(PixelCollision(overlap, &c.rectB, b.get(), &c.rectA,
                                  fenced.surface.get()));
    }
  }
}

TEST_F(CollisionTest, ScansThePartInsideBothSurfaces) {
  const SurfacePtr a = Sprite(32, 10, 10, MakeRect(9, 9, 1, 1));
  const SurfacePtr b = SolidSprite(32, 10, 10);
  const SDL_Rect rectA = MakeRect(0, 0, 100, 100);  // larger than a
  const SDL_Rect rectB = MakeRect(5, 5, 10, 10);
  EXPECT_TRUE(PixelCollision(nullptr, &rectA, a.get(), &rectB, b.get()));
  const SDL_Rect wide = MakeRect(-50, -50, 200, 200);
  EXPECT_TRUE(PixelCollision(&wide, &rectA, a.get(), &rectB, b.get()));
}

TEST_F(CollisionTest, EmptyIsMappedInTheFirstSurfacesFormat) {
  // B is COLOR_TRANSPARENT in its own 16-bit format, which is not the
  // empty value of A's 32-bit format: B counts as solid everywhere.
  const SurfacePtr a = Sprite(32, 4, 4, MakeRect(2, 2, 1, 1));
  const SurfacePtr b = Sprite(16, 4, 4, MakeRect(0, 0, 0, 0));
  ASSERT_NE(MapColor(a->format, COLOR_TRANSPARENT),
            MapColor(b->format, COLOR_TRANSPARENT));
  const SDL_Rect at = MakeRect(0, 0, 4, 4);
  EXPECT_TRUE(PixelCollision(nullptr, &at, a.get(), &at, b.get()));
  EXPECT_FALSE(PixelCollision(nullptr, &at, b.get(), &at, a.get()));
}

// Makes `surface` colour-keyed on COLOR_TRANSPARENT with SDL_RLEACCEL and
// blits it once. Classic SDL 1.2 then holds it RLE-encoded: it must be
// locked, and its pixels exist only while it is. The SDL-2-based SDL 1.2
// never encodes, and the surface needs no lock there.
void KeyAndBlitOnce(SDL_Surface* surface) {
  ASSERT_EQ(SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                            MapColor(surface->format, COLOR_TRANSPARENT)),
            0);
  const SurfacePtr scratch = NewSurface(surface->w, surface->h, 32);
  ASSERT_EQ(SDL_BlitSurface(surface, nullptr, scratch.get(), nullptr), 0);
}

TEST_F(CollisionTest, ReadsAnRleSurfaceUnderItsLock) {
  const SurfacePtr a = Sprite(32, 10, 10, MakeRect(0, 0, 3, 3));
  KeyAndBlitOnce(a.get());
  const SurfacePtr b = SolidSprite(32, 4, 4);
  const SDL_Rect rectA = MakeRect(0, 0, 10, 10);
  const SDL_Rect overSolid = MakeRect(2, 2, 4, 4);
  const SDL_Rect overTransparent = MakeRect(4, 4, 4, 4);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_TRUE(PixelCollision(nullptr, &rectA, a.get(), &overSolid, b.get()));
    EXPECT_TRUE(PixelCollision(nullptr, &overSolid, b.get(), &rectA, a.get()));
    EXPECT_FALSE(
        PixelCollision(nullptr, &rectA, a.get(), &overTransparent, b.get()));
    EXPECT_EQ(a->locked, 0);
  }
}

// Whatever is locked is unlocked again before the result comes back, also
// when nothing is scanned and when the rectangles do not meet; the surfaces
// that need it are locked while they are read (ReadsAnRleSurfaceUnderItsLock
// shows that on classic SDL, where an RLE surface has no pixels unlocked).
TEST_F(CollisionTest, LeavesNoSurfaceLocked) {
  const SurfacePtr rleA = SolidSprite(32, 10, 10);
  const SurfacePtr rleB = SolidSprite(32, 10, 10);
  const SurfacePtr plain = SolidSprite(32, 10, 10);
  KeyAndBlitOnce(rleA.get());
  KeyAndBlitOnce(rleB.get());

  const SDL_Rect at = MakeRect(0, 0, 10, 10);
  const SDL_Rect edge = MakeRect(10, 0, 10, 10);
  const SDL_Rect apart = MakeRect(11, 0, 10, 10);
  const SDL_Rect none = MakeRect(-1, -1, 0, 0);
  struct Case {
    const char* name;
    SDL_Surface* a;
    SDL_Surface* b;
    const SDL_Rect* overlap;
    const SDL_Rect* rectB;
    bool want;
  };
  const Case cases[] = {
      {"Hit", rleA.get(), rleB.get(), nullptr, &at, true},
      {"SharedEdgeScansNothing", rleA.get(), rleB.get(), nullptr, &edge, false},
      {"CallerOverlapOfNothing", rleA.get(), rleB.get(), &none, &at, false},
      {"OnlyTheSecondMustLock", plain.get(), rleB.get(), nullptr, &at, true},
      {"OnlyTheFirstMustLock", rleA.get(), plain.get(), &none, &at, false},
      {"Apart", rleA.get(), rleB.get(), nullptr, &apart, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PixelCollision(c.overlap, &at, c.a, c.rectB, c.b), c.want);
    EXPECT_EQ(c.a->locked, 0);
    EXPECT_EQ(c.b->locked, 0);
  }
}

// Against a plain GetPixel-style scan with bounds checks, on random sprites
// of every pair of depths, random places and random caller overlaps.
bool ReferenceCollision(const SDL_Rect& o, const SDL_Rect& rectA,
                        SDL_Surface* a, const SDL_Rect& rectB, SDL_Surface* b) {
  const Uint32 empty = MapColor(a->format, COLOR_TRANSPARENT);
  auto inside = [](SDL_Surface* s, int x, int y) {
    return x >= 0 && y >= 0 && x < s->w && y < s->h;
  };
  for (int i = 0; i < o.h; ++i) {
    for (int j = 0; j < o.w; ++j) {
      const int xa = o.x - rectA.x + j, ya = o.y - rectA.y + i;
      const int xb = o.x - rectB.x + j, yb = o.y - rectB.y + i;
      if (!inside(a, xa, ya) || !inside(b, xb, yb)) continue;
      if (ReadPixel(a, xa, ya) != empty && ReadPixel(b, xb, yb) != empty)
        return true;
    }
  }
  return false;
}

SurfacePtr RandomSprite(std::mt19937& random, int bpp) {
  std::uniform_int_distribution<int> size(1, 9);
  SurfacePtr s = NewSurface(size(random), size(random), bpp);
  if (bpp == 8) {
    SDL_Color colors[] = {COLOR_TRANSPARENT, COLOR_RED};
    SDL_SetColors(s.get(), colors, 0, 2);
  }
  FillSurface(s.get(), nullptr, COLOR_TRANSPARENT);
  std::bernoulli_distribution solid(0.15);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      SDL_Rect dot = MakeRect(x, y, 1, 1);
      if (solid(random)) FillSurface(s.get(), &dot, COLOR_RED);
    }
  }
  return s;
}

TEST_F(CollisionTest, AgreesWithAPlainScanAtEveryDepth) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> place(-6, 10);
  std::uniform_int_distribution<int> extent(0, 16);
  std::uniform_int_distribution<int> grow(0, 3);
  std::bernoulli_distribution callerOverlap(0.3);
  int hits = 0;
  const int depths[] = {8, 16, 24, 32};
  for (const int bppA : depths) {
    for (const int bppB : depths) {
      for (int trial = 0; trial < 150; ++trial) {
        const SurfacePtr a = RandomSprite(random, bppA);
        const SurfacePtr b = RandomSprite(random, bppB);
        // Rectangles are at times larger than their surfaces.
        const SDL_Rect rectA =
            MakeRect(place(random), place(random), a->w + grow(random), a->h);
        const SDL_Rect rectB =
            MakeRect(place(random), place(random), b->w, b->h + grow(random));
        const bool given = callerOverlap(random);
        const SDL_Rect overlap = MakeRect(place(random), place(random),
                                          extent(random), extent(random));
        const SDL_Rect* passed = given ? &overlap : nullptr;
        const bool want =
            given ? ReferenceCollision(overlap, rectA, a.get(), rectB, b.get())
                  : RectsOverlap(&rectA, &rectB) &&
                        ReferenceCollision(RectIntersection(&rectA, &rectB),
                                           rectA, a.get(), rectB, b.get());
        ASSERT_EQ(PixelCollision(passed, &rectA, a.get(), &rectB, b.get()),
                  want)
            << "depths " << bppA << "/" << bppB << ", trial " << trial;
        hits += want;
      }
    }
  }
  EXPECT_GT(hits, 100) << "too few collisions to compare";
}

}  // namespace
