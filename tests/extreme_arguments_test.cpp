// Extreme wrap widths, line spacings, outlines and shadows: every text box,
// measure, layout and cached call either gives the true size of the block
// or refuses with the reason; none narrows a 64-bit size to a wrong one.
// The true size is worked out from bare SDL_ttf metrics, in 64 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlack = {0, 0, 0, 0};

struct Extreme {
  const char* name;
  std::string text;
  int flags, wrap, spacing;
  int outline, shadowX, shadowY;  // all 0: a plain layout
};

// Printed by its name (gtest would otherwise print its bytes, padding
// included).
void PrintTo(const Extreme& e, std::ostream* out) { *out << e.name; }

// The true block of a text whose lines are its "\n"-separated pieces (no
// wrapping happens in these cases: every line is far narrower than the
// wrap width), in 64 bits; styled margins grow it as the style says.
struct TrueBlock {
  long long w, h;
  std::vector<long long> lineY;
};

TrueBlock TrueBlockOf(TTF_Font* font, const Extreme& e) {
  TrueBlock block{10, 0, {}};
  const long long step =
      static_cast<long long>(TTF_FontLineSkip(font)) + e.spacing;
  std::size_t start = 0;
  int lastHeight = 0;
  for (;;) {
    const std::size_t end = e.text.find('\n', start);
    const std::string line = e.text.substr(start, end - start);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, line.c_str(), &w, &h);
    block.w = std::max<long long>(block.w, w);
    block.lineY.push_back(static_cast<long long>(block.lineY.size()) * step);
    lastHeight = h;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if ((e.flags & WB_FIXED_WIDTH) != 0 && e.wrap > 0) block.w = e.wrap;
  block.h = block.lineY.back() + lastHeight;
  const long long left = e.outline + std::max(0, -e.shadowX);
  const long long top = e.outline + std::max(0, -e.shadowY);
  block.w += left + e.outline + std::max(0, e.shadowX);
  block.h += top + e.outline + std::max(0, e.shadowY);
  for (long long& y : block.lineY) y += top;
  return block;
}

bool FitsInt(const TrueBlock& b) { return b.w <= INT_MAX && b.h <= INT_MAX; }

LayoutPtr LayoutOf(TTF_Font* font, const Extreme& e) {
  WordblitStyle style = {};
  style.outline = e.outline;
  style.shadowX = e.shadowX;
  style.shadowY = e.shadowY;
  return LayoutPtr(CreateWordblitLayoutStyledN(
      font, e.text.data(), e.text.size(), e.flags, e.wrap, e.spacing, &style));
}

class ExtremeArgumentsTest : public SdlTest,
                             public ::testing::WithParamInterface<Extreme> {};

TEST_P(ExtremeArgumentsTest, ALayoutGivesTheTrueSizeOrRefuses) {
  TTF_Font* font = Font(12);
  const Extreme& e = GetParam();
  const TrueBlock truth = TrueBlockOf(font, e);
  SDL_ClearError();
  const LayoutPtr layout = LayoutOf(font, e);
  if (!FitsInt(truth)) {
    ASSERT_FALSE(layout) << "a block of " << truth.w << "x" << truth.h;
    EXPECT_STRNE(SDL_GetError(), "");
    return;
  }
  ASSERT_TRUE(layout) << SDL_GetError();
  int w = -1, h = -1;
  ASSERT_EQ(GetWordblitLayoutSize(layout.get(), &w, &h),
            static_cast<int>(truth.lineY.size()));
  EXPECT_EQ(w, truth.w);
  EXPECT_EQ(h, truth.h);
  for (std::size_t i = 0; i < truth.lineY.size(); ++i) {
    WordblitLine line;
    ASSERT_EQ(GetWordblitLine(layout.get(), static_cast<int>(i), &line), 0);
    EXPECT_EQ(line.y, truth.lineY[i]) << "line " << i;
    // A caret is an SDL_Rect: at a place further than its 16 bits hold it
    // is refused, not cut to a wrong place.
    SDL_Rect caret;
    SDL_ClearError();
    const int got = GetWordblitCaret(layout.get(), line.first, &caret);
    if (truth.lineY[i] > 32767 || line.x > 32767) {
      EXPECT_EQ(got, -1) << "line " << i;
      EXPECT_STRNE(SDL_GetError(), "");
    } else {
      EXPECT_EQ(got, 0) << "line " << i;
      EXPECT_EQ(caret.y, truth.lineY[i]) << "line " << i;
    }
    // So is the rectangle a reveal of the line's first character changes.
    const WordblitView all = {0, -1, static_cast<size_t>(-1), 0};
    SDL_Rect changed;
    SDL_ClearError();
    const int revealed = GetWordblitRevealRect(layout.get(), &all, line.first,
                                               line.first + 1, &changed);
    if (truth.lineY[i] > 32767 || line.x > 32767) {
      EXPECT_EQ(revealed, -1) << "line " << i;
      EXPECT_STRNE(SDL_GetError(), "");
    } else {
      EXPECT_EQ(revealed, 0) << "line " << i;
      EXPECT_LE(changed.y, truth.lineY[i] + 1) << "line " << i;
      EXPECT_GT(changed.h, 0) << "line " << i;
    }
  }
  // Drawing it either draws or refuses: a block SDL cannot make.
  SDL_Surface* drawn = DrawWordblitLayout(nullptr, layout.get(), nullptr,
                                          nullptr, kWhite, kBlack);
  if (truth.w < 16384 && truth.h < 65536) {
    EXPECT_NE(drawn, nullptr) << SDL_GetError();
  } else {
    EXPECT_EQ(drawn, nullptr);
  }
  SDL_FreeSurface(drawn);
}

// The text box's measure and its block (no margins: only plain cases).
TEST_P(ExtremeArgumentsTest, ATextBoxGivesTheTrueSizeOrRefuses) {
  const Extreme& e = GetParam();
  if (e.outline != 0 || e.shadowX != 0 || e.shadowY != 0) return;
  TTF_Font* font = Font(12);
  const TrueBlock truth = TrueBlockOf(font, e);
  int w = -1, h = -1;
  SDL_ClearError();
  const int lines = MeasureWordblitBoxN(font, e.text.data(), e.text.size(),
                                        e.flags, e.wrap, e.spacing, &w, &h);
  if (!FitsInt(truth)) {
    EXPECT_EQ(lines, -1);
    EXPECT_STRNE(SDL_GetError(), "");
  } else {
    EXPECT_EQ(lines, static_cast<int>(truth.lineY.size()));
    EXPECT_EQ(w, truth.w);
    EXPECT_EQ(h, truth.h);
  }
  const SurfacePtr block(
      WordblitBoxN(nullptr, font, e.text.data(), e.text.size(), nullptr, kWhite,
                   kBlack, e.flags | WB_CREATE_SURFACE, e.wrap, e.spacing));
  if (truth.w < 16384 && truth.h < 65536) {
    ASSERT_TRUE(block) << SDL_GetError();
    EXPECT_EQ(block->w, truth.w);
    EXPECT_EQ(block->h, truth.h);
  } else {
    EXPECT_FALSE(block);
  }
  // Onto a screen and through a cache: drawn or refused, never wrong.
  const SurfacePtr screen = NewSurface(64, 48, 32);
  WordblitCache* cache = CreateWordblitCache(1 << 20);
  SDL_Rect at = {0, 0, 0, 0};
  const bool cached =
      WordblitCachedN(cache, screen.get(), font, e.text.data(), e.text.size(),
                      &at, kWhite, kBlack, e.flags, e.wrap, e.spacing);
  EXPECT_EQ(cached, truth.w < 16384 && truth.h < 65536) << SDL_GetError();
  FreeWordblitCache(cache);
}

const int kNearMax = INT_MAX - 100;

const Extreme kExtremes[] = {
    {"SpacingIntMax", "a\nb\nc", WB_UTF8, 0, INT_MAX, 0, 0, 0},
    {"SpacingIntMaxOneLine", "abc", WB_UTF8, 0, INT_MAX, 0, 0, 0},
    {"SpacingHalfOfIntMaxFits", "a\nb\nc", WB_UTF8, 0, INT_MAX / 2 - 40, 0, 0,
     0},
    {"SpacingIntMaxStyled", "a\nb\nc", WB_UTF8, 0, INT_MAX, 1, 0, 0},
    {"SpacingIntMaxShadowAbove", "a\nb", WB_UTF8, 0, INT_MAX, 0, 3, -64},
    {"SpacingNegativeShadowBelow", "a\nb\nc", WB_UTF8, 0, -5, 16, 64, 64},
    {"FixedWidthIntMax", "a b", WB_UTF8 | WB_FIXED_WIDTH, INT_MAX, 0, 0, 0, 0},
    {"FixedWidthIntMaxOutline", "a b", WB_UTF8 | WB_FIXED_WIDTH, INT_MAX, 0, 16,
     0, 0},
    {"FixedWidthNearMaxShadow", "a b", WB_UTF8 | WB_FIXED_WIDTH, kNearMax, 0, 0,
     64, 0},
    {"FixedWidthNearMaxBoth", "a b", WB_UTF8 | WB_FIXED_WIDTH, kNearMax, 0, 16,
     -64, 64},
    {"FixedWidthCentredNearMax", "a\nbb", WB_ALIGN_CENTER | WB_FIXED_WIDTH,
     kNearMax - 200, 0, 16, 64, 0},
    {"WrapIntMaxWithoutFixedWidth", "a b\nc", WB_UTF8, INT_MAX, INT_MAX / 3, 16,
     64, 64},
    {"EverythingAtOnce", "x\ny", WB_UTF8 | WB_FIXED_WIDTH | WB_ALIGN_RIGHT,
     INT_MAX, INT_MAX, 16, -64, -64},
};

INSTANTIATE_TEST_SUITE_P(Extremes, ExtremeArgumentsTest,
                         ::testing::ValuesIn(kExtremes),
                         [](const ::testing::TestParamInfo<Extreme>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
