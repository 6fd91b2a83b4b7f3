// SDL's error text across the printers' calls: a call that succeeds leaves
// it as the caller had it (whatever SDL's own queries set on the way), and
// one that fails says why, so that a caller who clears the error before a
// blit-mode call, which returns null either way, can tell the two apart.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};

// One call in blit mode onto dest at location; the text drawn is
// "Score 100\nLives 3" unless `text` says otherwise.
using Call = std::function<void(SDL_Surface* dest, SDL_Rect* location,
                                int flags, const std::string& text)>;

struct Printer {
  const char* name;
  Call call;
};

std::vector<Printer> Printers(TTF_Font* font, WordblitCache* cache) {
  const auto layoutCall = [font](const WordblitStyle* style) {
    return [font, style](SDL_Surface* dest, SDL_Rect* at, int flags,
                         const std::string& text) {
      const LayoutPtr layout(CreateWordblitLayoutStyledN(
          font, text.data(), text.size(), flags, 0, 0, style));
      if (layout)
        DrawWordblitLayout(dest, layout.get(), nullptr, at, kWhite, kBlue);
    };
  };
  static WordblitStyle outlined = {};
  outlined.outline = 1;
  return {
      {"Wordblit",
       [font](SDL_Surface* dest, SDL_Rect* at, int flags,
              const std::string& text) {
         Wordblit(dest, font, text, at, kWhite, kBlue, flags & 0x3F);
       }},
      {"WordblitBox",
       [font](SDL_Surface* dest, SDL_Rect* at, int flags,
              const std::string& text) {
         WordblitBox(dest, font, text, at, kWhite, kBlue, flags, 0, 0);
       }},
      {"WordblitCached",
       [font, cache](SDL_Surface* dest, SDL_Rect* at, int flags,
                     const std::string& text) {
         WordblitCached(cache, dest, font, text, at, kWhite, kBlue, flags, 0,
                        0);
       }},
      {"DrawWordblitLayout", layoutCall(nullptr)},
      {"DrawWordblitLayoutStyled", layoutCall(&outlined)},
  };
}

const int kModes[] = {0,          WB_TRANSPARENT_BG,
                      WB_SHADED,  WB_SHADED | WB_TRANSPARENT_BG,
                      WB_BLENDED, WB_BLENDED | WB_TRANSPARENT_BG};

// Destinations that take different paths through SDL: 32-bit without and
// with an alpha channel, 16-bit, and one with a colour key of its own.
std::vector<SurfacePtr> Destinations() {
  std::vector<SurfacePtr> dests;
  dests.push_back(NewSurface(160, 60, 32));
  dests.push_back(NewSurface(160, 60, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000));
  dests.push_back(NewSurface(160, 60, 16));
  SurfacePtr keyed = NewSurface(160, 60, 32);
  SDL_SetColorKey(keyed.get(), SDL_SRCCOLORKEY, 0);
  dests.push_back(std::move(keyed));
  return dests;
}

class ErrorTextTest : public SdlTest {};

TEST_F(ErrorTextTest, ACallThatDrawsLeavesTheErrorAsItFoundIt) {
  const CachePtr cache(CreateWordblitCache(1 << 20));
  for (const Printer& printer : Printers(Font(12), cache.get())) {
    for (const SurfacePtr& dest : Destinations()) {
      for (const int mode : kModes) {
        for (const char* before : {"", "the caller's own error"}) {
          SCOPED_TRACE(std::string(printer.name) + " mode " +
                       std::to_string(mode) + " onto " +
                       std::to_string(dest->format->BitsPerPixel) + " bits");
          SDL_SetError("%s", before);
          if (before[0] == '\0') SDL_ClearError();
          // Partly off the surface, then a call at the same place again (a
          // cache's hit), then empty text.
          SDL_Rect at = {-3, 20, 0, 0};
          printer.call(dest.get(), &at, mode | WB_UTF8, "Score 100\nLives 3");
          EXPECT_STREQ(SDL_GetError(), before);
          at = {-3, 20, 0, 0};
          printer.call(dest.get(), &at, mode | WB_UTF8, "Score 100\nLives 3");
          EXPECT_STREQ(SDL_GetError(), before);
          EXPECT_GT(at.w, 0);
          printer.call(dest.get(), &at, mode | WB_UTF8, "");
          EXPECT_STREQ(SDL_GetError(), before);
        }
      }
    }
  }
}

// A call whose blit SDL refuses (dest locked) says why; the caller who
// cleared the error first sees it, and location's w and h are 0.
TEST_F(ErrorTextTest, ACallThatCannotDrawSaysWhy) {
  const CachePtr cache(CreateWordblitCache(1 << 20));
  for (const Printer& printer : Printers(Font(12), cache.get())) {
    for (const int mode : kModes) {
      SCOPED_TRACE(std::string(printer.name) + " mode " + std::to_string(mode));
      const SurfacePtr dest = NewSurface(160, 60, 32);
      ASSERT_EQ(SDL_LockSurface(dest.get()), 0);
      SDL_ClearError();
      SDL_Rect at = {4, 4, 0, 0};
      printer.call(dest.get(), &at, mode, "Score 100");
      EXPECT_STRNE(SDL_GetError(), "");
      EXPECT_EQ(at.w, 0);
      EXPECT_EQ(at.h, 0);
      SDL_UnlockSurface(dest.get());
    }
  }
}

}  // namespace
