// Unicode line breaking, justified lines and the ellipsis against the calls
// they cost beside: each pair by turns (by_turns.h), per call, in the
// benchmarks' font (Liberation Sans at 12 points) wrapped at kWrapWidth,
// opaque solid white on blue.
//
// Names (counters beside ratio, ours_us and theirs_us):
//   BM_BreakUnicode/latin: SampleParagraph's words for 10 lines laid out
//     (CreateWordblitLayout and FreeWordblitLayout) with WB_BREAK_UNICODE,
//     by turns with the same text laid out by today's rule (lines: the
//     count);
//   BM_BreakUnicode/latin_new: the same, each call on one of 20 texts in
//     turn (the paragraph and one to nineteen words more), more than the
//     paragraphs whose break places and lines are kept, so that every text
//     is broken and measured anew: a text's first layout;
//   BM_BreakUnicode/cjk: a paragraph of Japanese without spaces, in
//     WenQuanYi Micro Hei at 12 points, of about 10 lines, laid out with
//     WB_BREAK_UNICODE, by turns with the same text broken into those
//     lines by hand ("\n" between them) and laid out without wrapping;
//   BM_Justify: SampleParagraph's words for 10 lines drawn by WordblitBox
//     onto the screen with WB_ALIGN_JUSTIFY, by turns with the same text
//     left-aligned;
//   BM_Ellipsis: a long name in a one-line slot of kSlotWidth pixels, laid
//     out with a style of maxLines 1 and drawn onto the screen, by turns
//     with the text it shows and its ellipsis laid out and drawn as a plain
//     layout.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "by_turns.h"
#include "text/wordblit_box.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

const SDL_Color kFg = {255, 255, 255, 0};
const SDL_Color kBg = {0, 0, 255, 0};
constexpr int kWrapWidth = 200;
constexpr int kSlotWidth = 120;
const char kCjkFont[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

TTF_Font* CjkFont() {
  static TTF_Font* font = TTF_OpenFontIndex(kCjkFont, 12, 0);
  return font;
}

// A Japanese paragraph of `sentences` sentences, without spaces.
std::string CjkParagraph(int sentences) {
  static const char* const kSentences[] = {
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB"
      "\xA0\xE3\x81\xAB\xE3\x81\xAF\xE3\x82\xB9\xE3\x83\x9A\xE3\x83\xBC\xE3"
      "\x82\xB9\xE3\x81\x8C\xE3\x81\x82\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B"
      "\xE3\x82\x93\xE3\x80\x82",
      "\xE3\x80\x8C\xE3\x81\xA1\xE3\x82\x87\xE3\x81\xA3\xE3\x81\xA8\xE5\xBE"
      "\x85\xE3\x81\xA3\xE3\x81\xA6\xE3\x80\x8D\xE3\x81\xA8\xE5\xBD\xBC\xE3"
      "\x81\xAF\xE8\xA8\x80\xE3\x81\xA3\xE3\x81\x9F\xE3\x80\x82",
      "\xE3\x83\xA9\xE3\x83\xBC\xE3\x83\xA1\xE3\x83\xB3\xE3\x82\x92\xE9\xA3"
      "\x9F\xE3\x81\xB9\xE3\x81\x9F\xE3\x81\x82\xE3\x81\xA8\xE3\x80\x81\xE5"
      "\x9F\x8E\xE3\x81\xB8\xE5\x90\x91\xE3\x81\x8B\xE3\x81\x86\xE3\x80\x82",
  };
  std::string text;
  for (int k = 0; k < sentences; ++k) text += kSentences[k % 3];
  return text;
}

// The lines of a layout joined with "\n".
std::string PreBroken(const WordblitLayout* layout) {
  size_t length = 0;
  const char* text = GetWordblitLayoutText(layout, &length);
  std::string joined;
  const int count = GetWordblitLayoutSize(layout, nullptr, nullptr);
  for (int i = 0; i < count; ++i) {
    WordblitLine line;
    GetWordblitLine(layout, i, &line);
    if (i > 0) joined += '\n';
    joined.append(text + line.first, line.bytes);
  }
  return joined;
}

// A side that lays `text` out and frees it.
auto LaysOut(TTF_Font* font, const std::string& text, int flags, int wrap) {
  return [font, text, flags, wrap]() {
    WordblitLayout* made = CreateWordblitLayout(font, text, flags, wrap, 0);
    FreeWordblitLayout(made);
    return made != nullptr;
  };
}

void BM_BreakUnicodeLatin(benchmark::State& state) {
  const std::string text = SampleParagraph(ParagraphWords(10));
  const LayoutPtr laid(
      CreateWordblitLayout(BenchFont(), text, WB_BREAK_UNICODE, kWrapWidth, 0));
  state.counters["lines"] = GetWordblitLayoutSize(laid.get(), nullptr, nullptr);
  PerCallByTurns(
      state,
      MakeSide(LaysOut(BenchFont(), text, WB_BREAK_UNICODE, kWrapWidth), 1),
      MakeSide(LaysOut(BenchFont(), text, 0, kWrapWidth), 1),
      "a layout failed");
}

void BM_BreakUnicodeLatinNew(benchmark::State& state) {
  std::vector<std::string> texts;
  for (int k = 0; k < 20; ++k) {
    texts.push_back(SampleParagraph(ParagraphWords(10) + k));
  }
  const auto laysOut = [&texts](int flags) {
    return [&texts, flags, next = std::size_t{0}]() mutable {
      const std::string& text = texts[next++ % texts.size()];
      WordblitLayout* made =
          CreateWordblitLayout(BenchFont(), text, flags, kWrapWidth, 0);
      FreeWordblitLayout(made);
      return made != nullptr;
    };
  };
  PerCallByTurns(state, MakeSide(laysOut(WB_BREAK_UNICODE), 1),
                 MakeSide(laysOut(0), 1), "a layout failed");
}

void BM_BreakUnicodeCjk(benchmark::State& state) {
  if (CjkFont() == nullptr) return state.SkipWithError("no CJK font");
  const int flags = WB_UTF8 | WB_BREAK_UNICODE;
  const std::string text = CjkParagraph(7);
  const LayoutPtr laid(
      CreateWordblitLayout(CjkFont(), text, flags, kWrapWidth, 0));
  const std::string lines = PreBroken(laid.get());
  state.counters["lines"] = GetWordblitLayoutSize(laid.get(), nullptr, nullptr);
  PerCallByTurns(
      state, MakeSide(LaysOut(CjkFont(), text, flags, kWrapWidth), 1),
      MakeSide(LaysOut(CjkFont(), lines, WB_UTF8, 0), 1), "a layout failed");
}

void BM_Justify(benchmark::State& state) {
  const std::string text = SampleParagraph(ParagraphWords(10));
  const auto draw = [&text](int flags) {
    return [&text, flags]() {
      SDL_Rect at = {0, 0, 0, 0};
      SDL_ClearError();
      WordblitBox(BenchScreen(), BenchFont(), text, &at, kFg, kBg, flags,
                  kWrapWidth, 0);
      return SDL_GetError()[0] == '\0';
    };
  };
  PerCallByTurns(state, MakeSide(draw(WB_ALIGN_JUSTIFY), 1),
                 MakeSide(draw(0), 1), "a draw failed");
}

void BM_Ellipsis(benchmark::State& state) {
  const std::string name =
      "Sir Bartholomew Fitzwilliam, Keeper of the Northern Keys";
  WordblitStyle style = {};
  style.maxLines = 1;
  const LayoutPtr cut(CreateWordblitLayoutStyled(BenchFont(), name, WB_UTF8,
                                                 kSlotWidth, 0, &style));
  const std::string byHand =
      name.substr(0, GetWordblitTextShown(cut.get())) + "\xE2\x80\xA6";
  const auto drawn = [](WordblitLayout* layout) {
    SDL_Rect at = {0, 0, 0, 0};
    SDL_ClearError();
    DrawWordblitLayout(BenchScreen(), layout, nullptr, &at, kFg, kBg);
    const bool ok = layout != nullptr && SDL_GetError()[0] == '\0';
    FreeWordblitLayout(layout);
    return ok;
  };
  const auto ours = [&]() {
    return drawn(CreateWordblitLayoutStyled(BenchFont(), name, WB_UTF8,
                                            kSlotWidth, 0, &style));
  };
  const auto theirs = [&]() {
    return drawn(
        CreateWordblitLayout(BenchFont(), byHand, WB_UTF8, kSlotWidth, 0));
  };
  PerCallByTurns(state, MakeSide(ours, 1), MakeSide(theirs, 1),
                 "a slot failed");
}

}  // namespace

BENCHMARK(BM_BreakUnicodeLatin)
    ->Name("BM_BreakUnicode/latin")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BreakUnicodeLatinNew)
    ->Name("BM_BreakUnicode/latin_new")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BreakUnicodeCjk)
    ->Name("BM_BreakUnicode/cjk")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Justify)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ellipsis)->Unit(benchmark::kMicrosecond);
