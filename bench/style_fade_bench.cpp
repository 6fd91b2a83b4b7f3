// Styled layouts blended on a transparent background (WB_BLENDED |
// WB_TRANSPARENT_BG), by turns (by_turns.h), per call:
//   BM_StyledFade/fade128_vs_fade0/draw: SampleParagraph's words for 10
//     lines wrapped at 200 pixels with 20 spans of four colours, drawn at
//     (10, 10) onto the 32-bit screen with its view's fade 128 against fade
//     0; checked: both draw, and differently.
//   BM_StyledDialogue/styled_vs_plain/draw: a dialogue box, a 320 x 240
//     R5G6B5 window with a 136-character paragraph wrapped at 280 pixels
//     drawn at (10, 150), styled (four colour spans, a bold and an italic
//     run) against the same paragraph plain; checked: both draw, and
//     differently.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "by_turns.h"
#include "sample_text.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

namespace wd = wordblit::detail;

const SDL_Color kFg = {255, 255, 255, 0};
const SDL_Color kBg = {0, 0, 255, 0};
const SDL_Color kColours[] = {
    {255, 0, 0, 0}, {255, 255, 0, 0}, {0, 255, 0, 0}, {255, 0, 255, 0}};
constexpr int kFlags = WB_BLENDED | WB_TRANSPARENT_BG;

// `count` spans over a text of `length` bytes, evenly spread, each half as
// long as the gap from one to the next, in the four colours; with `styled`
// every third bold and the one after it italic.
std::vector<WordblitSpan> Spans(std::size_t length, int count, bool styled) {
  std::vector<WordblitSpan> spans;
  for (int k = 0; k < count; ++k) {
    const int style = !styled      ? 0
                      : k % 3 == 0 ? TTF_STYLE_BOLD
                      : k % 3 == 1 ? TTF_STYLE_ITALIC
                                   : 0;
    spans.push_back(
        {length * k / count, length / (2 * count), kColours[k % 4], style, 0});
  }
  return spans;
}

// A styled layout drawn at (10, 10) with a view's fade.
class FadedText {
 public:
  FadedText(const std::string& text, const WordblitStyle& style)
      : layout_(CreateWordblitLayoutStyledN(
            BenchFont(), text.data(), text.size(), kFlags, 200, 0, &style)) {}
  bool ok() const { return layout_ != nullptr; }
  bool Draw(SDL_Surface* dest, Uint8 fade) const {
    const WordblitView view = {0, -1, static_cast<size_t>(-1), fade};
    SDL_Rect at = MakeRect(10, 10, 0, 0);
    DrawWordblitLayout(dest, layout_.get(), &view, &at, kFg, kBg);
    return at.w > 0;
  }

 private:
  LayoutPtr layout_;
};

// A copy of `like`'s format and size filled with grey.
wd::SurfacePtr Grey(SDL_Surface* like) {
  const SDL_PixelFormat* f = like->format;
  wd::SurfacePtr s(SDL_CreateRGBSurface(SDL_SWSURFACE, like->w, like->h,
                                        f->BitsPerPixel, f->Rmask, f->Gmask,
                                        f->Bmask, f->Amask));
  if (s) SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 40, 40, 40));
  return s;
}

void BM_StyledFade(benchmark::State& state) {
  const std::string text = SampleParagraph(ParagraphWords(10));
  const std::vector<WordblitSpan> spans = Spans(text.size(), 20, false);
  WordblitStyle style = {};
  style.spans = spans.data();
  style.spanCount = static_cast<int>(spans.size());
  const FadedText faded(text, style);
  if (!faded.ok()) return state.SkipWithError("no layout was made");
  SDL_Surface* screen = BenchScreen();
  const wd::SurfacePtr half = Grey(screen), whole = Grey(screen);
  if (!half || !whole || !faded.Draw(half.get(), 128) ||
      !faded.Draw(whole.get(), 0) || SamePixels(half.get(), whole.get())) {
    return state.SkipWithError("the fade draws nothing or changes nothing");
  }
  PerCallByTurns(state, MakeSide([&] { return faded.Draw(screen, 128); }, 1),
                 MakeSide([&] { return faded.Draw(screen, 0); }, 1),
                 "a call failed");
}

// Draws the layout at (10, 150) onto `window`; false when nothing was drawn.
bool DrawBox(SDL_Surface* window, const WordblitLayout* layout) {
  SDL_Rect at = MakeRect(10, 150, 0, 0);
  DrawWordblitLayout(window, layout, nullptr, &at, kFg, kBg);
  return at.w > 0;
}

void BM_StyledDialogue(benchmark::State& state) {
  std::string text = SampleParagraph(40);
  text.resize(136);
  const std::vector<WordblitSpan> spans = Spans(text.size(), 6, true);
  WordblitStyle style = {};
  style.spans = spans.data();
  style.spanCount = static_cast<int>(spans.size());
  const LayoutPtr styled(CreateWordblitLayoutStyledN(
      BenchFont(), text.data(), text.size(), kFlags, 280, 0, &style));
  const LayoutPtr plain(CreateWordblitLayoutN(BenchFont(), text.data(),
                                              text.size(), kFlags, 280, 0));
  const wd::SurfacePtr window = NewWindow();
  if (!styled || !plain || !window) {
    return state.SkipWithError("no layout or window was made");
  }
  const wd::SurfacePtr a = Grey(window.get()), b = Grey(window.get());
  if (!a || !b || !DrawBox(a.get(), styled.get()) ||
      !DrawBox(b.get(), plain.get()) || SamePixels(a.get(), b.get())) {
    return state.SkipWithError("the two sides draw the same or nothing");
  }
  SDL_Surface* dest = window.get();
  PerCallByTurns(
      state, MakeSide([&] { return DrawBox(dest, styled.get()); }, 1),
      MakeSide([&] { return DrawBox(dest, plain.get()); }, 1), "a call failed");
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("BM_StyledFade/fade128_vs_fade0/draw",
                               BM_StyledFade)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_StyledDialogue/styled_vs_plain/draw",
                               BM_StyledDialogue)
      ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
