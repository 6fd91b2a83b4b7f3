// Text drawn straight into a destination, in every mode and onto every
// destination format, placed on and off it and under clip rectangles,
// against SDL's own blit of the block the text is drawn in (composed from
// SDL_ttf's renderings of its lines), on the SDL 1.2 library the test runs
// on: byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/blit_oracle.h"
#include "support/in_place_looks.h"
#include "support/reference_block.h"
#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "text/wordblit_box.h"
#include "text/wordblit_layout.h"

namespace {

const SDL_Color kFg = {250, 230, 40, 0};
const SDL_Color kBg = {20, 60, 140, 0};

// Two lines apart, and the same lines drawn twice each (left and centred),
// meeting.
const int kAligns[] = {WB_ALIGN_LEFT, WB_ALIGN_LEFT | WB_ALIGN_CENTER};
const char kText[] = "Wavy fjord, 0.7%\nSalt & tea: AVA";

class InPlaceTest : public SdlTest {};

// The block the text is drawn in, for dest, as SDL_ttf's lines make it.
SurfacePtr BlockFor(TTF_Font* font, const Look& look, int aligns,
                    const SDL_PixelFormat* format) {
  SurfacePtr block =
      ComposeReference(font, kText, true, look.mode, format, aligns, kFg, kBg);
  if (look.transparent && look.mode != Mode::kTransparentBlended) {
    SDL_SetColorKey(block.get(), SDL_SRCCOLORKEY,
                    SDL_MapRGB(block->format, kBg.r, kBg.g, kBg.b));
  }
  return block;
}

int FlagsOf(const Look& look, int aligns) {
  return ::FlagsOf(look.mode) | aligns | WB_UTF8 |
         (look.transparent ? WB_TRANSPARENT_BG : 0);
}

TEST_F(InPlaceTest, TheBoxAndTheLayoutDrawWhatSdlBlitsOfTheirBlock) {
  TTF_Font* font = Font(13);
  for (const DestFormat& format : DestFormats()) {
    for (const Look& look : kLooks) {
      for (const int aligns : kAligns) {
        const int flags = FlagsOf(look, aligns);
        const LayoutPtr layout(
            CreateWordblitLayoutN(font, kText, sizeof kText - 1, flags, 0, 0));
        ASSERT_TRUE(layout) << SDL_GetError();
        const SurfacePtr scene = MakeScene(format, 90, 40);
        const SurfacePtr block = BlockFor(font, look, aligns, scene->format);
        for (const Placing& at : PlacingsFor(90, 40, block->w, block->h)) {
          SCOPED_TRACE(std::string(format.name) + ", " + look.name +
                       ", aligns " + std::to_string(aligns) + ", " + at.name);
          SurfacePtr want = CopyOf(scene.get());
          SurfacePtr box = CopyOf(scene.get());
          SurfacePtr laid = CopyOf(scene.get());
          for (SDL_Surface* s : {want.get(), box.get(), laid.get()}) {
            SDL_SetClipRect(s, at.clip.w != 0 ? &at.clip : nullptr);
          }
          ReferenceBlit(block.get(), want.get(), at.x, at.y);
          SDL_Rect place = {static_cast<Sint16>(at.x),
                            static_cast<Sint16>(at.y), 0, 0};
          WordblitBoxN(box.get(), font, kText, sizeof kText - 1, &place, kFg,
                       kBg, flags, 0, 0);
          place = {static_cast<Sint16>(at.x), static_cast<Sint16>(at.y), 0, 0};
          DrawWordblitLayout(laid.get(), layout.get(), nullptr, &place, kFg,
                             kBg);
          ASSERT_TRUE(SurfacesEqual(want.get(), box.get())) << "the box";
          ASSERT_TRUE(SurfacesEqual(want.get(), laid.get())) << "the layout";
        }
      }
    }
  }
}

// A colour faded into the background by the documented rule.
SDL_Color Faded(SDL_Color c, SDL_Color bg, Uint8 fade) {
  const auto mix = [fade](int from, int to) {
    return static_cast<Uint8>((from * (255 - fade) + to * fade + 127) / 255);
  };
  return {mix(c.r, bg.r), mix(c.g, bg.g), mix(c.b, bg.b), 0};
}

// The block a faded view is SDL's blit of: on a transparent background the
// unfaded block (ReferenceBlit fades it); on an opaque one, blended lines
// at faded coverage, solid and shaded ones in fg faded into the background.
SurfacePtr FadedBlockFor(TTF_Font* font, const Look& look, int aligns,
                         const SDL_PixelFormat* format, Uint8 fade) {
  if (look.transparent) return BlockFor(font, look, aligns, format);
  const bool blended = look.mode == Mode::kBlended;
  return ComposeReference(font, kText, true, look.mode, format, aligns,
                          blended ? kFg : Faded(kFg, kBg, fade), kBg,
                          blended ? fade : 0);
}

TEST_F(InPlaceTest, AFadingViewIsSdlsBlitOfItsFadedBlock) {
  TTF_Font* font = Font(13);
  for (const DestFormat& format : DestFormats()) {
    for (const Look& look : kLooks) {
      const int aligns = WB_ALIGN_LEFT;
      const LayoutPtr layout(CreateWordblitLayoutN(
          font, kText, sizeof kText - 1, FlagsOf(look, aligns), 0, 0));
      ASSERT_TRUE(layout) << SDL_GetError();
      for (const Uint8 fade : {Uint8{0}, Uint8{127}, Uint8{254}, Uint8{255}}) {
        const SurfacePtr scene = MakeScene(format, 90, 40);
        const SurfacePtr block =
            FadedBlockFor(font, look, aligns, scene->format, fade);
        const WordblitView view = {0, -1, static_cast<size_t>(-1), fade};
        for (const Placing& at : PlacingsFor(90, 40, block->w, block->h)) {
          SCOPED_TRACE(std::string(format.name) + ", " + look.name + ", fade " +
                       std::to_string(fade) + ", " + at.name);
          SurfacePtr want = CopyOf(scene.get());
          SurfacePtr got = CopyOf(scene.get());
          for (SDL_Surface* s : {want.get(), got.get()}) {
            SDL_SetClipRect(s, at.clip.w != 0 ? &at.clip : nullptr);
          }
          ReferenceBlit(block.get(), want.get(), at.x, at.y,
                        look.transparent ? fade : 0);
          SDL_Rect place = {static_cast<Sint16>(at.x),
                            static_cast<Sint16>(at.y), 0, 0};
          SDL_ClearError();
          DrawWordblitLayout(got.get(), layout.get(), &view, &place, kFg, kBg);
          EXPECT_STREQ(SDL_GetError(), "");
          ASSERT_TRUE(SurfacesEqual(want.get(), got.get()));
        }
      }
    }
  }
}

// A font with underline is drawn through a block: its pixels land as SDL's
// blit of it puts them, and onto a destination with an alpha channel every
// pixel keeps its alpha, as SDL 1.2 keeps it under an alpha blit, on both
// libraries.
TEST_F(InPlaceTest, ABlockLandsAsSdlBlitsItKeepingTheDestinationsAlpha) {
  TTF_Font* font = Font(13);
  TTF_SetFontStyle(font, TTF_STYLE_UNDERLINE);
  const Look looks[] = {kLooks[1], kLooks[5]};  // solid keyed, blended
  for (const DestFormat& format : DestFormats()) {
    for (const Look& look : looks) {
      const LayoutPtr layout(CreateWordblitLayoutN(
          font, kText, sizeof kText - 1, FlagsOf(look, WB_ALIGN_LEFT), 0, 0));
      ASSERT_TRUE(layout) << SDL_GetError();
      for (const Uint8 fade : {Uint8{0}, Uint8{127}}) {
        const SurfacePtr scene = MakeScene(format, 90, 40);
        const SurfacePtr block =
            BlockFor(font, look, WB_ALIGN_LEFT, scene->format);
        const WordblitView view = {0, -1, static_cast<size_t>(-1), fade};
        for (const Placing& at : PlacingsFor(90, 40, block->w, block->h)) {
          SCOPED_TRACE(std::string(format.name) + ", " + look.name + ", fade " +
                       std::to_string(fade) + ", " + at.name);
          SurfacePtr want = CopyOf(scene.get());
          SurfacePtr got = CopyOf(scene.get());
          for (SDL_Surface* s : {want.get(), got.get()}) {
            SDL_SetClipRect(s, at.clip.w != 0 ? &at.clip : nullptr);
          }
          ReferenceBlit(block.get(), want.get(), at.x, at.y, fade);
          SDL_Rect place = {static_cast<Sint16>(at.x),
                            static_cast<Sint16>(at.y), 0, 0};
          DrawWordblitLayout(got.get(), layout.get(), &view, &place, kFg, kBg);
          ASSERT_TRUE(SurfacesEqual(want.get(), got.get()));
        }
      }
    }
  }
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
}

}  // namespace
