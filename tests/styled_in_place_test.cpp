// Styled text (colour spans, bold and italic runs, an outline, shadows on
// either side, an underline) drawn onto destinations of every format, in
// every mode and under fades, placed on and off them and under clip
// rectangles, against SDL's own blit of the block the library makes for
// it, on the SDL 1.2 library the test runs on: byte for byte.
//
// The oracle's block: on a transparent background the created block (per-
// pixel alpha, unfaded; the oracle fades it as the library says it fades);
// otherwise the block the library makes for the destination's format (the
// block a draw blits where it cannot draw in place), a keyed one unfaded
// (the oracle fades it as SDL's faded blit does), an opaque one with the
// fade in its pixels. Which draws go in place is checked on its own, on
// the formats whose blends both libraries are known for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/blit_oracle.h"
#include "support/in_place_looks.h"
#include "support/reference_block.h"
#include "support/sdl_fixture.h"
#include "support/styled_draw.h"
#include "text/wordblit_box.h"

namespace {

namespace wd = wordblit::detail;

const SDL_Color kFg = {250, 230, 40, 0};
const SDL_Color kBg = {20, 60, 140, 0};
const SDL_Color kRed = {230, 50, 40, 0};
const SDL_Color kGreen = {60, 210, 90, 0};
const SDL_Color kPink = {240, 120, 200, 0};
const SDL_Color kOutline = {10, 10, 10, 0};
const SDL_Color kShadow = {100, 30, 120, 0};

const char kText[] = "Wavy fjord, 0.7%\nSalt & tea: AVA";

struct StyleCase {
  const char* name;
  std::vector<WordblitSpan> spans;
  int outline, shadowX, shadowY;
};

const StyleCase kStyles[] = {
    {"colour spans",
     {{0, 4, kRed, 0, 0}, {5, 6, kGreen, 0, 0}, {18, 4, kPink, 0, 0}},
     0,
     0,
     0},
    {"bold and italic runs",
     {{0, 6, kFg, TTF_STYLE_BOLD, 1},
      {10, 8, kFg, TTF_STYLE_ITALIC, 1},
      {22, 5, kRed, TTF_STYLE_BOLD | TTF_STYLE_ITALIC, 0}},
     0,
     0,
     0},
    {"outline", {{5, 6, kGreen, 0, 0}}, 1, 0, 0},
    {"shadow up and left", {{0, 4, kRed, 0, 0}}, 0, -2, -1},
    {"shadow down and right", {}, 0, 2, 2},
    {"underlined, outlined and shadowed",
     {{3, 12, kGreen, TTF_STYLE_UNDERLINE, 0},
      {20, 6, kPink, TTF_STYLE_UNDERLINE | TTF_STYLE_BOLD, 0}},
     2,
     1,
     2},
};

const Uint8 kFades[] = {0, 127, 254, 255};

WordblitStyle StyleOf(const StyleCase& c) {
  WordblitStyle style = {};
  style.spans = c.spans.data();
  style.spanCount = static_cast<int>(c.spans.size());
  style.outline = c.outline;
  style.outlineColor = kOutline;
  style.shadowX = c.shadowX;
  style.shadowY = c.shadowY;
  style.shadowColor = kShadow;
  return style;
}

int FlagsOf(const Look& look) {
  return ::FlagsOf(look.mode) | WB_UTF8 |
         (look.transparent ? WB_TRANSPARENT_BG : 0);
}

// The block the oracle blits, and the fade its blit takes.
struct Oracle {
  SurfacePtr block;
  Uint8 fade;
};

Oracle OracleFor(const StyledDraw& draw, const Look& look,
                 const SDL_PixelFormat* dest, Uint8 fade) {
  if (look.mode == Mode::kTransparentBlended) {
    return {draw.Create(draw.Mode(kFg, kBg, 0)), fade};
  }
  if (look.transparent) return {draw.Block(dest, draw.Mode(kFg, kBg, 0)), fade};
  return {draw.Block(dest, draw.Mode(kFg, kBg, fade)), 0};
}

class StyledInPlaceTest : public SdlTest {};

TEST_F(StyledInPlaceTest, ABlitModeDrawIsSdlsBlitOfTheBlock) {
  TTF_Font* font = Font(13);
  for (const StyleCase& style : kStyles) {
    for (const Look& look : kLooks) {
      const StyledDraw draw(font, kText, FlagsOf(look), StyleOf(style));
      ASSERT_TRUE(draw.ok()) << SDL_GetError();
      for (const DestFormat& format : DestFormats()) {
        const SurfacePtr scene = MakeScene(format, 90, 44);
        for (const Uint8 fade : kFades) {
          const Oracle oracle = OracleFor(draw, look, scene->format, fade);
          ASSERT_TRUE(oracle.block) << SDL_GetError();
          for (const Placing& at :
               PlacingsFor(90, 44, draw.Width(), draw.Height())) {
            SCOPED_TRACE(std::string(style.name) + ", " + look.name + ", " +
                         format.name + ", fade " + std::to_string(fade) + ", " +
                         at.name);
            SurfacePtr want = CopyOf(scene.get());
            SurfacePtr got = CopyOf(scene.get());
            for (SDL_Surface* s : {want.get(), got.get()}) {
              SDL_SetClipRect(s, at.clip.w != 0 ? &at.clip : nullptr);
            }
            ReferenceBlit(oracle.block.get(), want.get(), at.x, at.y,
                          oracle.fade);
            ASSERT_TRUE(
                draw.DrawOnto(got.get(), at.x, at.y, draw.Mode(kFg, kBg, fade)))
                << SDL_GetError();
            ASSERT_TRUE(SurfacesEqual(want.get(), got.get()));
            // Placed inside, the text shows unless it fades (almost) out.
            if (at.clip.w == 0 && at.x > 0 && fade <= 127) {
              ASSERT_FALSE(SurfacesEqual(scene.get(), got.get()));
            }
          }
        }
      }
    }
  }
}

// On destinations whose blends are known on both SDL 1.2 libraries, every
// mode and fade of a styled text is drawn in place, and draws what the
// block's blit draws.
TEST_F(StyledInPlaceTest, EveryModeAndFadeIsDrawnInPlace) {
  TTF_Font* font = Font(13);
  const DestFormat formats[] = {
      {"rgb565", 16, 0xF800, 0x07E0, 0x001F, 0},
      {"xrgb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
  };
  const StyleCase& style = kStyles[5];
  for (const Look& look : kLooks) {
    const StyledDraw draw(font, kText, FlagsOf(look), StyleOf(style));
    ASSERT_TRUE(draw.ok()) << SDL_GetError();
    for (const DestFormat& format : formats) {
      for (const Uint8 fade : {Uint8{0}, Uint8{127}, Uint8{254}}) {
        SCOPED_TRACE(std::string(look.name) + ", " + format.name + ", fade " +
                     std::to_string(fade));
        const SurfacePtr scene = MakeScene(format, 90, 44);
        const Oracle oracle = OracleFor(draw, look, scene->format, fade);
        SurfacePtr want = CopyOf(scene.get());
        SurfacePtr got = CopyOf(scene.get());
        ReferenceBlit(oracle.block.get(), want.get(), 3, 2, oracle.fade);
        EXPECT_EQ(draw.InPlace(got.get(), 3, 2, draw.Mode(kFg, kBg, fade)),
                  wd::InPlace::kDrawn);
        EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
      }
    }
  }
}

// A colour faded into the background: (c (255 - fade) + bg fade + 127) /
// 255 in each channel.
SDL_Color Faded(SDL_Color c, Uint8 fade) {
  const auto mix = [fade](int from, int to) {
    return static_cast<Uint8>((from * (255 - fade) + to * fade + 127) / 255);
  };
  return {mix(c.r, kBg.r), mix(c.g, kBg.g), mix(c.b, kBg.b), 0};
}

// On an opaque background a faded text's layers fade into it: solid and
// shaded ones draw as the text with every colour faded; blended ones fade
// by their coverage, to nothing but the background at 255.
TEST_F(StyledInPlaceTest, OnAnOpaqueBackgroundEveryLayerFadesIntoIt) {
  TTF_Font* font = Font(13);
  const StyleCase& style = kStyles[5];
  for (const Look& look : {kLooks[0], kLooks[2], kLooks[4]}) {
    const StyledDraw draw(font, kText, FlagsOf(look), StyleOf(style));
    ASSERT_TRUE(draw.ok()) << SDL_GetError();
    const SurfacePtr unfaded = draw.Create(draw.Mode(kFg, kBg, 0));
    for (const Uint8 fade : kFades) {
      SCOPED_TRACE(std::string(look.name) + ", fade " + std::to_string(fade));
      const SurfacePtr got = draw.Create(draw.Mode(kFg, kBg, fade));
      ASSERT_TRUE(got && unfaded);
      EXPECT_EQ(SurfacesEqual(got.get(), unfaded.get()), fade == 0);
      if (look.mode == Mode::kBlended) {
        const SurfacePtr plain = NewSurface(got->w, got->h, 32);
        SDL_FillRect(plain.get(), nullptr,
                     SDL_MapRGB(plain->format, kBg.r, kBg.g, kBg.b));
        EXPECT_EQ(SurfacesEqual(got.get(), plain.get()), fade == 255);
        continue;
      }
      StyleCase faded = style;
      for (WordblitSpan& span : faded.spans) span.fg = Faded(span.fg, fade);
      WordblitStyle colours = StyleOf(faded);
      colours.outlineColor = Faded(kOutline, fade);
      colours.shadowColor = Faded(kShadow, fade);
      const StyledDraw same(font, kText, FlagsOf(look), colours);
      const SurfacePtr want = same.Create(same.Mode(Faded(kFg, fade), kBg, 0));
      ASSERT_TRUE(want);
      EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
    }
  }
}

}  // namespace
