// What the library does when a call fails that ordinary input cannot make
// fail: a surface lock, the view through which the printer draws lines below
// row 32767, SDL_ttf's renders, and memory. The program is linked with
// --wrap for those SDL and SDL_ttf functions and replaces operator new, so
// that a test can make them fail.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/collision.h"
#include "gfx/display.h"
#include "support/compose.h"
#include "support/sdl_fixture.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

extern "C" {
int __real_SDL_LockSurface(SDL_Surface* surface);
SDL_Surface* __real_SDL_CreateRGBSurfaceFrom(void* pixels, int width,
                                             int height, int depth, int pitch,
                                             Uint32 rmask, Uint32 gmask,
                                             Uint32 bmask, Uint32 amask);
SDL_Surface* __real_TTF_RenderText_Solid(TTF_Font* font, const char* text,
                                         SDL_Color fg);
SDL_Surface* __real_TTF_RenderText_Shaded(TTF_Font* font, const char* text,
                                          SDL_Color fg, SDL_Color bg);
SDL_Surface* __real_TTF_RenderText_Blended(TTF_Font* font, const char* text,
                                           SDL_Color fg);
SDL_Surface* __real_TTF_RenderUTF8_Solid(TTF_Font* font, const char* text,
                                         SDL_Color fg);
SDL_Surface* __real_TTF_RenderUTF8_Shaded(TTF_Font* font, const char* text,
                                          SDL_Color fg, SDL_Color bg);
SDL_Surface* __real_TTF_RenderUTF8_Blended(TTF_Font* font, const char* text,
                                           SDL_Color fg);
SDL_Surface* __real_TTF_RenderGlyph_Solid(TTF_Font* font, Uint16 ch,
                                          SDL_Color fg);
SDL_Surface* __real_TTF_RenderGlyph_Shaded(TTF_Font* font, Uint16 ch,
                                           SDL_Color fg, SDL_Color bg);
SDL_Surface* __real_TTF_RenderGlyph_Blended(TTF_Font* font, Uint16 ch,
                                            SDL_Color fg);
}

namespace {

// The surface whose locks fail, and whether views over memory fail.
SDL_Surface* failingLock = nullptr;
bool failingViews = false;

// C++ allocations: while failAt is above 0 each one is counted, and the
// failAt-th fails (and, with failAfter, every one after it too).
long failAt = 0;
long allocations = 0;
bool failAfter = false;

// What a render does of a text holding kTrigger, or of the glyph kTrigger:
// nothing unusual; fail, with SDL_ttf's error set to kRenderRefusal; give,
// for blended glyphs, a 24-bit surface without alpha; or throw.
enum class RenderFault { kNone, kRefused, kWithoutAlpha, kThrown };
RenderFault renderFault = RenderFault::kNone;
constexpr char kTrigger = '~';
const char kRenderRefusal[] = "render refused by the test";

bool Holds(const char* text) {
  return text != nullptr && std::strchr(text, kTrigger) != nullptr;
}

// A 24-bit surface of the rendered size, for the rendered one, which it
// frees.
SDL_Surface* WithoutAlpha(SDL_Surface* rendered) {
  if (rendered == nullptr) return nullptr;
  SDL_Surface* plain = SDL_CreateRGBSurface(0, rendered->w, rendered->h, 24,
                                            0xFF0000, 0x00FF00, 0x0000FF, 0);
  SDL_FreeSurface(rendered);
  return plain;
}

// The render as the fault makes it; `render` is the real call.
template <typename Render>
SDL_Surface* Faulty(bool triggered, bool blended, Render render) {
  if (!triggered) return render();
  switch (renderFault) {
    case RenderFault::kNone: break;
    case RenderFault::kRefused:
      SDL_SetError("%s", kRenderRefusal);
      return nullptr;
    case RenderFault::kWithoutAlpha:
      return blended ? WithoutAlpha(render()) : render();
    case RenderFault::kThrown: throw std::runtime_error("thrown by the test");
  }
  return render();
}

}  // namespace

// The program's own operator new and delete, on malloc and free, in every
// form the library and the tests use.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (failAt > 0) {
    ++allocations;
    if (allocations == failAt || (failAfter && allocations > failAt)) {
      return nullptr;
    }
  }
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
  void* p = operator new(size, std::nothrow);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

extern "C" {
int __wrap_SDL_LockSurface(SDL_Surface* surface) {
  if (surface == failingLock) {
    SDL_SetError("lock refused by the test");
    return -1;
  }
  return __real_SDL_LockSurface(surface);
}

SDL_Surface* __wrap_SDL_CreateRGBSurfaceFrom(void* pixels, int width,
                                             int height, int depth, int pitch,
                                             Uint32 rmask, Uint32 gmask,
                                             Uint32 bmask, Uint32 amask) {
  if (failingViews) {
    SDL_SetError("view refused by the test");
    return nullptr;
  }
  return __real_SDL_CreateRGBSurfaceFrom(pixels, width, height, depth, pitch,
                                         rmask, gmask, bmask, amask);
}

SDL_Surface* __wrap_TTF_RenderText_Solid(TTF_Font* font, const char* text,
                                         SDL_Color fg) {
  return Faulty(Holds(text), false,
                [&] { return __real_TTF_RenderText_Solid(font, text, fg); });
}
SDL_Surface* __wrap_TTF_RenderText_Shaded(TTF_Font* font, const char* text,
                                          SDL_Color fg, SDL_Color bg) {
  return Faulty(Holds(text), false, [&] {
    return __real_TTF_RenderText_Shaded(font, text, fg, bg);
  });
}
SDL_Surface* __wrap_TTF_RenderText_Blended(TTF_Font* font, const char* text,
                                           SDL_Color fg) {
  return Faulty(Holds(text), true,
                [&] { return __real_TTF_RenderText_Blended(font, text, fg); });
}
SDL_Surface* __wrap_TTF_RenderUTF8_Solid(TTF_Font* font, const char* text,
                                         SDL_Color fg) {
  return Faulty(Holds(text), false,
                [&] { return __real_TTF_RenderUTF8_Solid(font, text, fg); });
}
SDL_Surface* __wrap_TTF_RenderUTF8_Shaded(TTF_Font* font, const char* text,
                                          SDL_Color fg, SDL_Color bg) {
  return Faulty(Holds(text), false, [&] {
    return __real_TTF_RenderUTF8_Shaded(font, text, fg, bg);
  });
}
SDL_Surface* __wrap_TTF_RenderUTF8_Blended(TTF_Font* font, const char* text,
                                           SDL_Color fg) {
  return Faulty(Holds(text), true,
                [&] { return __real_TTF_RenderUTF8_Blended(font, text, fg); });
}
SDL_Surface* __wrap_TTF_RenderGlyph_Solid(TTF_Font* font, Uint16 ch,
                                          SDL_Color fg) {
  return Faulty(ch == kTrigger, false,
                [&] { return __real_TTF_RenderGlyph_Solid(font, ch, fg); });
}
SDL_Surface* __wrap_TTF_RenderGlyph_Shaded(TTF_Font* font, Uint16 ch,
                                           SDL_Color fg, SDL_Color bg) {
  return Faulty(ch == kTrigger, false, [&] {
    return __real_TTF_RenderGlyph_Shaded(font, ch, fg, bg);
  });
}
SDL_Surface* __wrap_TTF_RenderGlyph_Blended(TTF_Font* font, Uint16 ch,
                                            SDL_Color fg) {
  return Faulty(ch == kTrigger, true,
                [&] { return __real_TTF_RenderGlyph_Blended(font, ch, fg); });
}
}

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};

class SdlFailureTest : public SdlTest {
 protected:
  void TearDown() override {
    failingLock = nullptr;
    failingViews = false;
    failAt = 0;
    failAfter = false;
    renderFault = RenderFault::kNone;
  }
};
// A solid sprite that SDL_MUSTLOCK says must be locked on either SDL 1.2
// library (an asynchronous-blit surface; the dummy driver's lock of it does
// nothing). The flag is taken off again before the surface is freed.
struct MustLockSprite {
  SurfacePtr surface;
  MustLockSprite() : surface(NewSurface(10, 10, 32)) {
    FillSurface(surface.get(), nullptr, COLOR_RED);
    surface->flags |= SDL_ASYNCBLIT;
  }
  ~MustLockSprite() { surface->flags &= ~SDL_ASYNCBLIT; }
  SDL_Surface* get() const { return surface.get(); }
};

TEST_F(SdlFailureTest, ACollisionTestWhoseLockFailsReadsNothing) {
  MustLockSprite a, b;
  ASSERT_TRUE(SDL_MUSTLOCK(a.get()) && SDL_MUSTLOCK(b.get()));
  const SDL_Rect at = MakeRect(0, 0, 10, 10);
  ASSERT_TRUE(PixelCollision(nullptr, &at, a.get(), &at, b.get()));
  for (const bool firstFails : {true, false}) {
    SCOPED_TRACE(firstFails ? "first lock fails" : "second lock fails");
    failingLock = firstFails ? a.get() : b.get();
    EXPECT_FALSE(PixelCollision(nullptr, &at, a.get(), &at, b.get()));
    EXPECT_EQ(a.get()->locked, 0);
    EXPECT_EQ(b.get()->locked, 0);
  }
}

// Eleven-point lines 13 rows apart: 5,000 of them make a block of 65,000
// rows, whose lower half is drawn through a view when SDL blits the lines
// (blended glyphs onto an opaque block, where the lines overlap: here each
// is drawn twice, left and centred).
std::string FiveThousandLines() {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "Line " + std::to_string(i) + "\n";
  text.pop_back();
  return text;
}

TEST_F(SdlFailureTest, ATallBlockWhoseViewFailsIsNotDrawnAtAll) {
  TTF_Font* font = Font(11);
  const std::string text = FiveThousandLines();
  // Blended over a colour key, with lines that meet, is drawn as a block
  // (over an opaque background it is blended in place).
  const int kOverlapping =
      WB_BLENDED | WB_TRANSPARENT_BG | WB_ALIGN_LEFT | WB_ALIGN_CENTER;
  const SDL_Color white = COLOR_WHITE, blue = COLOR_BLUE;
  // Only the rows that land on the destination are drawn: a destination
  // taller than 32768 rows has lines drawn through the view.
  SurfacePtr dest = NewSurface(64, 40000, 32);
  FillSurface(dest.get(), nullptr, COLOR_OLIVE);
  const SurfacePtr untouched = NewSurface(64, 40000, 32);
  FillSurface(untouched.get(), nullptr, COLOR_OLIVE);

  failingViews = true;
  SDL_Rect location = MakeRect(2, 3, 9, 9);
  EXPECT_EQ(
      Wordblit(dest.get(), font, text, &location, white, blue, kOverlapping),
      nullptr);
  EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
  EXPECT_EQ(location.w, 0);
  EXPECT_EQ(location.h, 0);
  EXPECT_EQ(Wordblit(nullptr, font, text, nullptr, white, blue,
                     WB_CREATE_SURFACE | kOverlapping),
            nullptr);

  failingViews = false;
  const SurfacePtr block(
      Wordblit(nullptr, font, text, nullptr, white, blue, WB_CREATE_SURFACE));
  ASSERT_NE(block, nullptr) << SDL_GetError();
  EXPECT_EQ(block->h, 4999 * TTF_FontLineSkip(font) + TTF_FontHeight(font));
}

// --- A line SDL_ttf cannot render ------------------------------------------

enum class Printer {
  kWordblitCreate,
  kWordblitBlit,
  kBoxCreate,
  kBoxBlit,
  kCached
};

struct RenderCase {
  Printer printer;
  const char* glyphs;  // the glyph mode's name
  int flags;
  int failing;  // the line, counted from 1, whose render fails
};

const char* const kPrinterNames[] = {"WordblitCreate", "WordblitBlit",
                                     "BoxCreate", "BoxBlit", "Cached"};

void PrintTo(const RenderCase& c, std::ostream* out) {
  *out << kPrinterNames[static_cast<int>(c.printer)] << " " << c.glyphs
       << " line " << c.failing;
}

// Five lines; the second and the fourth are empty, of zero width, and so
// never rendered. The failing line gets kTrigger at its end.
const char* const kFiveLines[] = {"First line", "", "Middle line \xC3\xA9", "",
                                  "Last line"};

// Every printer in each glyph mode it has (Wordblit has neither shaded
// glyphs nor UTF-8), failing on the first, the middle and the last line.
std::vector<RenderCase> RenderCases() {
  struct Mode {
    const char* name;
    int flags;
    bool wordblit;  // a mode of Wordblit's too
  };
  const Mode modes[] = {
      {"Solid", 0, true},
      {"Shaded", WB_SHADED, false},
      {"Blended", WB_BLENDED, true},
      {"TransparentBlended", WB_TRANSPARENT_BG | WB_BLENDED, true},
      {"Utf8Solid", WB_UTF8, false},
      {"Utf8Shaded", WB_UTF8 | WB_SHADED, false},
      {"Utf8Blended", WB_UTF8 | WB_BLENDED, false},
      {"Utf8TransparentBlended", WB_UTF8 | WB_TRANSPARENT_BG | WB_BLENDED,
       false},
  };
  std::vector<RenderCase> cases;
  for (const Printer p :
       {Printer::kWordblitCreate, Printer::kWordblitBlit, Printer::kBoxCreate,
        Printer::kBoxBlit, Printer::kCached}) {
    const bool wordblit =
        p == Printer::kWordblitCreate || p == Printer::kWordblitBlit;
    for (const Mode& m : modes) {
      if (wordblit && !m.wordblit) continue;
      for (const int failing : {1, 3, 5}) {
        cases.push_back({p, m.name, m.flags, failing});
      }
    }
  }
  return cases;
}

// A destination filled with a colour no case draws.
SurfacePtr OliveSurface() {
  SurfacePtr s = NewSurface(200, 100, 32);
  FillSurface(s.get(), nullptr, COLOR_OLIVE);
  return s;
}

class RenderFailureTest : public SdlFailureTest,
                          public ::testing::WithParamInterface<RenderCase> {
 protected:
  // One call of the case's printer onto dest (or creating its block, which
  // is returned); *cached gets WordblitCached's result.
  SurfacePtr Call(TTF_Font* font, const std::string& text, WordblitCache* cache,
                  SDL_Surface* dest, SDL_Rect* at, bool* cached) {
    const RenderCase& c = GetParam();
    switch (c.printer) {
      case Printer::kWordblitCreate:
        return SurfacePtr(Wordblit(nullptr, font, text, at, kWhite, kBlue,
                                   c.flags | WB_CREATE_SURFACE));
      case Printer::kWordblitBlit:
        return SurfacePtr(
            Wordblit(dest, font, text, at, kWhite, kBlue, c.flags));
      case Printer::kBoxCreate:
        return SurfacePtr(WordblitBox(nullptr, font, text, at, kWhite, kBlue,
                                      c.flags | WB_CREATE_SURFACE, 0, 0));
      case Printer::kBoxBlit:
        return SurfacePtr(
            WordblitBox(dest, font, text, at, kWhite, kBlue, c.flags, 0, 0));
      case Printer::kCached:
        *cached = WordblitCached(cache, dest, font, text, at, kWhite, kBlue,
                                 c.flags, 0, 0);
        return nullptr;
    }
    return nullptr;
  }
};

// The whole call fails, drawing nothing, and says which line and why; once
// SDL_ttf renders again the same call draws the whole block (a cache
// having kept nothing: its next call is a miss).
TEST_P(RenderFailureTest, FailsTheWholeCallUntilRendersWork) {
  const RenderCase& c = GetParam();
  // A font of its own: no case meets what SDL_ttf kept of another's.
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 12);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  std::vector<std::string> lines(std::begin(kFiveLines), std::end(kFiveLines));
  lines[c.failing - 1] += kTrigger;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  text.pop_back();
  const bool create =
      c.printer == Printer::kWordblitCreate || c.printer == Printer::kBoxCreate;
  const bool wordblit = c.printer == Printer::kWordblitCreate ||
                        c.printer == Printer::kWordblitBlit;
  WordblitCache* cache =
      c.printer == Printer::kCached ? CreateWordblitCache(1 << 20) : nullptr;

  const SurfacePtr untouched = OliveSurface();
  SurfacePtr dest = OliveSurface();
  SDL_Rect at = MakeRect(3, 4, 0, 0);
  bool cached = true;
  SDL_SetError("none");
  renderFault = RenderFault::kRefused;
  SurfacePtr created = Call(font, text, cache, dest.get(), &at, &cached);
  renderFault = RenderFault::kNone;
  EXPECT_EQ(SDL_GetError(), "line " + std::to_string(c.failing) +
                                " could not be rendered: " + kRenderRefusal);
  EXPECT_EQ(created, nullptr);
  EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
  if (!create) {
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(at.y, 4);
    EXPECT_EQ(at.w, 0);
    EXPECT_EQ(at.h, 0);
  }
  if (cache != nullptr) {
    EXPECT_FALSE(cached);
    const WordblitCacheStats s = GetWordblitCacheStats(cache);
    EXPECT_EQ(s.blocks, 0u);
    EXPECT_EQ(s.bytes, 0u);
  }

  // Renders work again: the block composed from SDL_ttf, once missed and
  // then hit for the cache.
  const SDL_PixelFormat* format =
      create ? DefaultFormat32() : untouched->format;
  Composition how;
  how.flags = c.flags;
  how.box = !wordblit;
  const Composed want = Compose(font, lines, kWhite, kBlue, how, format);
  const std::size_t misses =
      cache != nullptr ? GetWordblitCacheStats(cache).misses : 0;
  for (int round = 0; round < (cache != nullptr ? 2 : 1); ++round) {
    SCOPED_TRACE(round == 0 ? "renders work" : "hit");
    dest = OliveSurface();
    at = MakeRect(3, 4, 0, 0);
    created = Call(font, text, cache, dest.get(), &at, &cached);
    if (create) {
      ASSERT_NE(created, nullptr) << SDL_GetError();
      EXPECT_TRUE(SurfacesEqual(want.block.get(), created.get()));
      continue;
    }
    const SurfacePtr expected = OliveSurface();
    SDL_Rect wantAt = MakeRect(3, 4, 0, 0);
    SDL_BlitSurface(want.block.get(), nullptr, expected.get(), &wantAt);
    EXPECT_TRUE(SurfacesEqual(expected.get(), dest.get()));
    EXPECT_EQ(at.w, wantAt.w);
    EXPECT_EQ(at.h, wantAt.h);
    if (cache != nullptr) {
      EXPECT_TRUE(cached) << SDL_GetError();
      const WordblitCacheStats s = GetWordblitCacheStats(cache);
      EXPECT_EQ(s.misses, misses + 1);
      EXPECT_EQ(s.hits, static_cast<std::size_t>(round));
      EXPECT_EQ(s.blocks, 1u);
    }
  }
  FreeWordblitCache(cache);
  TTF_CloseFont(font);
}

INSTANTIATE_TEST_SUITE_P(
    EachPrinterAndGlyphMode, RenderFailureTest,
    ::testing::ValuesIn(RenderCases()), [](const auto& info) {
      const RenderCase& c = info.param;
      return std::string(kPrinterNames[static_cast<int>(c.printer)]) + "_" +
             c.glyphs + "_Line" + std::to_string(c.failing);
    });

// A transparent blended block takes each line's alpha from its render: a
// blended line rendered without an 8-bit alpha channel fails the call,
// naming the line, and nothing is drawn or kept.
TEST_F(SdlFailureTest, ABlendedLineWithoutAlphaFailsAPerPixelAlphaBlock) {
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 12);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  WordblitCache* cache = CreateWordblitCache(1 << 20);
  ASSERT_NE(cache, nullptr);
  const std::string text = std::string("Top\nmiddle ") + kTrigger + "\nbottom";
  const std::string reason =
      "line 2 was rendered without an 8-bit alpha channel";
  const SurfacePtr untouched = OliveSurface();
  for (const int utf8 : {0, int{WB_UTF8}}) {
    SCOPED_TRACE(utf8 != 0 ? "UTF-8" : "Latin-1");
    const int flags = WB_TRANSPARENT_BG | WB_BLENDED | utf8;
    renderFault = RenderFault::kWithoutAlpha;
    SDL_SetError("none");
    const SurfacePtr created(WordblitBox(nullptr, font, text, nullptr, kWhite,
                                         kBlue, flags | WB_CREATE_SURFACE, 0,
                                         0));
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(SDL_GetError(), reason);
    const SurfacePtr dest = OliveSurface();
    SDL_Rect at = MakeRect(3, 4, 0, 0);
    SDL_SetError("none");
    EXPECT_EQ(
        WordblitBox(dest.get(), font, text, &at, kWhite, kBlue, flags, 0, 0),
        nullptr);
    EXPECT_EQ(SDL_GetError(), reason);
    EXPECT_EQ(at.w, 0);
    EXPECT_EQ(at.h, 0);
    at = MakeRect(3, 4, 0, 0);
    SDL_SetError("none");
    EXPECT_FALSE(WordblitCached(cache, dest.get(), font, text, &at, kWhite,
                                kBlue, flags, 0, 0));
    EXPECT_EQ(SDL_GetError(), reason);
    EXPECT_EQ(at.w, 0);
    EXPECT_EQ(at.h, 0);
    renderFault = RenderFault::kNone;
    EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
    EXPECT_EQ(GetWordblitCacheStats(cache).blocks, 0u);
  }
  FreeWordblitCache(cache);
  TTF_CloseFont(font);
}

// An exception other than std::bad_alloc inside a C entry point (here one
// thrown out of a render) becomes that function's refusal too: null or
// false, SDL's error "unexpected failure", nothing drawn, nothing kept.
TEST_F(SdlFailureTest, AnyOtherExceptionBecomesTheCFormsRefusal) {
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 12);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  WordblitCache* cache = CreateWordblitCache(1 << 20);
  ASSERT_NE(cache, nullptr);
  const std::string text = std::string("Thrown ") + kTrigger + "\nout";
  const SurfacePtr untouched = OliveSurface();
  const SurfacePtr dest = OliveSurface();
  renderFault = RenderFault::kThrown;
  for (const int flags : {0, WB_TRANSPARENT_BG | WB_BLENDED}) {
    SCOPED_TRACE(flags);
    SDL_SetError("none");
    EXPECT_EQ(WordblitN(nullptr, font, text.data(), text.size(), nullptr,
                        kWhite, kBlue, flags | WB_CREATE_SURFACE),
              nullptr);
    EXPECT_STREQ(SDL_GetError(), "unexpected failure");
    SDL_SetError("none");
    EXPECT_EQ(WordblitN(dest.get(), font, text.data(), text.size(), nullptr,
                        kWhite, kBlue, flags),
              nullptr);
    EXPECT_STREQ(SDL_GetError(), "unexpected failure");
    SDL_SetError("none");
    EXPECT_EQ(WordblitBoxN(nullptr, font, text.data(), text.size(), nullptr,
                           kWhite, kBlue, flags | WB_CREATE_SURFACE, 0, 0),
              nullptr);
    EXPECT_STREQ(SDL_GetError(), "unexpected failure");
    SDL_SetError("none");
    EXPECT_EQ(WordblitBoxN(dest.get(), font, text.data(), text.size(), nullptr,
                           kWhite, kBlue, flags, 0, 0),
              nullptr);
    EXPECT_STREQ(SDL_GetError(), "unexpected failure");
    SDL_SetError("none");
    EXPECT_FALSE(WordblitCachedN(cache, dest.get(), font, text.data(),
                                 text.size(), nullptr, kWhite, kBlue, flags, 0,
                                 0));
    EXPECT_STREQ(SDL_GetError(), "unexpected failure");
  }
  renderFault = RenderFault::kNone;
  EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
  EXPECT_EQ(GetWordblitCacheStats(cache).blocks, 0u);
  FreeWordblitCache(cache);
  TTF_CloseFont(font);
}

// --- Memory running out ------------------------------------------------------

// What one call of a C form gives besides what it draws onto dest.
struct Outcome {
  SurfacePtr created;              // create mode's block
  bool cached = false;             // WordblitCachedN's result
  int lines = -1, w = -1, h = -1;  // MeasureWordblitBoxN's
};

// A C form called with fixed arguments. `prepare` (when set) readies the
// cache before each call, `check` (when set) looks at it after each one.
// Every form allocates but a cache's hit, which allocates nothing.
struct CForm {
  const char* name;
  std::function<void(SDL_Surface* dest, SDL_Rect* at, Outcome& out)> call;
  std::function<void()> prepare;
  std::function<void()> check;
  bool allocates = true;
};

// Runs `call` with the n-th C++ allocation failing (and, with `after`, every
// one after it); true when the call made that many allocations, so met the
// failure.
template <typename Call>
bool WithFailingAllocation(long n, bool after, Call&& call) {
  allocations = 0;
  failAfter = after;
  failAt = n;
  call();
  failAt = 0;
  return allocations >= n;
}

// Did the call do anything: a block, a measure, a cached block drawn, or
// pixels drawn onto dest.
bool DidSomething(const Outcome& out, SDL_Surface* untouched,
                  SDL_Surface* dest) {
  return out.created != nullptr || out.cached || out.lines >= 0 ||
         !SurfacesEqual(untouched, dest);
}

// Memory running out inside a C entry point, at each of its allocations in
// turn (the first, the second, ... until a call completes without meeting
// the failure), and at each one and every one after it: every call either
// does all it does unhindered (the same block, pixels, rectangle and
// measure) or is that function's refusal, with SDL's out-of-memory error
// and nothing drawn. No exception reaches the C caller, and the sanitizers
// and valgrind see every rollback path free what it took. A cache stays
// whole: its figures add up, and its next calls draw right. A cache's hit
// allocates nothing, so never meets a failure.
TEST_F(SdlFailureTest, MemoryRunningOutBecomesTheCFormsRefusal) {
  TTF_Font* font = Font(12);
  SDL_OutOfMemory();
  const std::string outOfMemory = SDL_GetError();
  const char text[] =
      "Out of memory at any allocation, wrapped\nat forty pixels";
  const size_t length = std::strlen(text);
  WordblitCache* cache = CreateWordblitCache(1 << 20);
  ASSERT_NE(cache, nullptr);
  // The cache's figures once it keeps the block (from the text's second
  // sighting): one block of `kept` bytes.
  std::size_t kept = 0;
  {
    WordblitCache* probe = CreateWordblitCache(1 << 20);
    const SurfacePtr dest = OliveSurface();
    SDL_Rect at = MakeRect(2, 3, 0, 0);
    for (int sighting = 0; sighting < 2; ++sighting) {
      ASSERT_TRUE(WordblitCachedN(probe, dest.get(), font, text, length, &at,
                                  kWhite, kBlue, 0, 40, 0));
    }

    kept = GetWordblitCacheStats(probe).bytes;
    FreeWordblitCache(probe);
  }
  ASSERT_GT(kept, 0u);
  const SurfacePtr untouched = OliveSurface();
  // The unhindered call's pixels and rectangle, for the form at hand.
  SurfacePtr reference;
  SDL_Rect where = MakeRect(0, 0, 0, 0);
  // The text drawn through the cache by a call of its own, after the one
  // hindered (which saw the text, if only once): right, whether its block
  // is kept (a hit) or not (a miss that keeps it).
  auto drawsRight = [&] {
    const WordblitCacheStats before = GetWordblitCacheStats(cache);
    const SurfacePtr dest = OliveSurface();
    SDL_Rect at = MakeRect(2, 3, 0, 0);
    EXPECT_TRUE(WordblitCachedN(cache, dest.get(), font, text, length, &at,
                                kWhite, kBlue, 0, 40, 0));
    EXPECT_TRUE(SurfacesEqual(reference.get(), dest.get()));
    EXPECT_EQ(at.w, where.w);
    EXPECT_EQ(at.h, where.h);
    const WordblitCacheStats s = GetWordblitCacheStats(cache);
    EXPECT_EQ(s.hits, before.hits + (before.blocks == 1 ? 1 : 0));
    EXPECT_EQ(s.misses, before.misses + (before.blocks == 1 ? 0 : 1));
    EXPECT_EQ(s.blocks, 1u);
    EXPECT_EQ(s.bytes, kept);
  };
  // The cache's figures add up, and the next two calls draw right.
  auto consistent = [&] {
    const WordblitCacheStats s = GetWordblitCacheStats(cache);
    EXPECT_LE(s.blocks, 1u);
    EXPECT_EQ(s.bytes, s.blocks * kept);
    drawsRight();
    drawsRight();
  };

  // A styled text: a coloured, bold and underlined run, an outline and a
  // shadow, made into a layout and drawn within one form.
  const std::string markup =
      "A [color=#ff2828]red[/color], [b]bold[/b] and [u]underlined[/u] "
      "line, wrapped";
  WordblitStyle layered = {};
  layered.outline = 1;
  layered.shadowX = 2;
  layered.shadowY = 1;
  const auto drawStyled = [&](SDL_Surface* dest, SDL_Rect* at, int flags) {
    WordblitLayout* layout = CreateWordblitLayoutMarkupN(
        font, markup.data(), markup.size(), flags, 60, 0, &layered);
    if (layout == nullptr) return static_cast<SDL_Surface*>(nullptr);
    SDL_Surface* made =
        DrawWordblitLayout(dest, layout, nullptr, at, kWhite, kBlue);
    FreeWordblitLayout(layout);
    return made;
  };

  const auto cachedCall = [&](SDL_Surface* dest, SDL_Rect* at, Outcome& out) {
    out.cached = WordblitCachedN(cache, dest, font, text, length, at, kWhite,
                                 kBlue, 0, 40, 0);
  };
  // The cache cleared, then the text drawn through it `times` times.
  const auto seen = [&](int times) {
    ClearWordblitCache(cache);
    for (int i = 0; i < times; ++i) {
      const SurfacePtr scratch = OliveSurface();
      SDL_Rect at = MakeRect(2, 3, 0, 0);
      ASSERT_TRUE(WordblitCachedN(cache, scratch.get(), font, text, length, &at,
                                  kWhite, kBlue, 0, 40, 0));
    }
  };

  const CForm forms[] = {
      {"a styled layout made and drawn, create",
       [&](SDL_Surface*, SDL_Rect*, Outcome& out) {
         out.created.reset(drawStyled(nullptr, nullptr, WB_BLENDED));
       },
       nullptr, nullptr},
      {"a styled layout made and drawn in place",
       [&](SDL_Surface* dest, SDL_Rect* at, Outcome&) {
         drawStyled(dest, at, 0);
       },
       nullptr, nullptr},
      {"a styled layout made and drawn, shaded, blit",
       [&](SDL_Surface* dest, SDL_Rect* at, Outcome&) {
         drawStyled(dest, at, WB_SHADED);
       },
       nullptr, nullptr},
      {"WordblitN, create",
       [&](SDL_Surface*, SDL_Rect*, Outcome& out) {
         out.created.reset(WordblitN(nullptr, font, text, length, nullptr,
                                     kWhite, kBlue, WB_CREATE_SURFACE));
       },
       nullptr, nullptr},
      {"WordblitN, blit",
       [&](SDL_Surface* dest, SDL_Rect* at, Outcome&) {
         WordblitN(dest, font, text, length, at, kWhite, kBlue,
                   WB_ALIGN_CENTER);
       },
       nullptr, nullptr},
      {"WordblitBoxN, create",
       [&](SDL_Surface*, SDL_Rect*, Outcome& out) {
         out.created.reset(WordblitBoxN(nullptr, font, text, length, nullptr,
                                        kWhite, kBlue,
                                        WB_CREATE_SURFACE | WB_ALIGN_RIGHT |
                                            WB_TRANSPARENT_BG | WB_BLENDED,
                                        40, 1));
       },
       nullptr, nullptr},
      {"WordblitBoxN, blit",
       [&](SDL_Surface* dest, SDL_Rect* at, Outcome&) {
         WordblitBoxN(dest, font, text, length, at, kWhite, kBlue,
                      WB_SHADED | WB_UTF8, 40, 0);
       },
       nullptr, nullptr},
      {"MeasureWordblitBoxN",
       [&](SDL_Surface*, SDL_Rect*, Outcome& out) {
         out.lines = MeasureWordblitBoxN(font, text, length, WB_UTF8, 40, 0,
                                         &out.w, &out.h);
       },
       nullptr, nullptr},
      {"WordblitCachedN, a first sighting", cachedCall,
       [&] { ClearWordblitCache(cache); }, consistent},
      {"WordblitCachedN, a second sighting, which keeps the block", cachedCall,
       [&] { seen(1); }, consistent},
      {"WordblitCachedN, a hit", cachedCall, [&] { seen(2); }, consistent,
       false},
  };
  for (const CForm& form : forms) {
    SCOPED_TRACE(form.name);
    // The call unhindered.
    if (form.prepare) form.prepare();
    reference = OliveSurface();
    where = MakeRect(2, 3, 0, 0);
    Outcome want;
    form.call(reference.get(), &where, want);
    ASSERT_TRUE(DidSomething(want, untouched.get(), reference.get()));

    for (const bool after : {false, true}) {
      long n = 1;
      for (;; ++n) {
        SCOPED_TRACE(::testing::Message()
                     << "allocation " << n << (after ? " and after" : ""));
        ASSERT_LT(n, 10000) << "the call never completes";
        if (form.prepare) form.prepare();
        const SurfacePtr dest = OliveSurface();
        SDL_Rect at = MakeRect(2, 3, 0, 0);
        Outcome got;
        SDL_SetError("none");
        const bool met = WithFailingAllocation(
            n, after, [&] { form.call(dest.get(), &at, got); });
        if (DidSomething(got, untouched.get(), dest.get())) {
          if (got.created || want.created) {
            ASSERT_TRUE(got.created && want.created);
            EXPECT_TRUE(SurfacesEqual(want.created.get(), got.created.get()));
          }
          EXPECT_TRUE(SurfacesEqual(reference.get(), dest.get()));
          EXPECT_EQ(at.w, where.w);
          EXPECT_EQ(at.h, where.h);
          EXPECT_EQ(got.cached, want.cached);
          EXPECT_EQ(got.lines, want.lines);
          EXPECT_EQ(got.w, want.w);
          EXPECT_EQ(got.h, want.h);
        } else {
          EXPECT_TRUE(met) << "refused, but no allocation failed: "
                           << SDL_GetError();
          EXPECT_EQ(SDL_GetError(), outOfMemory);
          EXPECT_EQ(got.lines, -1);
          EXPECT_EQ(got.w, -1);
        }
        if (form.check) form.check();
        if (!met) break;
      }
      // The failure was met at least once, or never for a hit.
      if (form.allocates) {
        EXPECT_GT(n, 1);
      } else {
        EXPECT_EQ(n, 1);
      }
    }
  }
  FreeWordblitCache(cache);
}

}  // namespace
