// How evenly the printer's opaque blocks are copied whatever their width,
// in the cache's program (cache_bench.h): by turns (by_turns.h), opaque
// Wordblit of a 10-line text at each of eight consecutive widths against
// the same call at the first width.
//
// Names (counters beside ratio, ours_us and theirs_us):
//   BM_RowCopySpread/<bits>/<k>: opaque Wordblit of a 10-line text whose
//     block is the k-th of eight consecutive widths (SpreadTexts), by turns
//     with the same call at the first width; w is the block's width.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "by_turns.h"
#include "cache_bench.h"
#include "gfx/display.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"
#include "util/string_helpers.h"

using namespace cache_bench;

namespace {

// Consecutive widths of the row-copy spread.
constexpr int kWidths = 8;

// The block's width for `text`, or -1.
int BlockWidth(const std::string& text) {
  int w = -1;
  if (MeasureWordblitBox(BenchFont(), text, 0, 0, 0, &w, nullptr) < 0) {
    return -1;
  }
  return w;
}

// kWidths texts of kTextLines lines whose blocks are kWidths consecutive
// widths, the narrowest first: SampleText's lines with its widest line made
// longer by up to three thin glyphs, the shortest ending that makes each
// width, at the first kWidths consecutive widths past the widest line's.
// Empty when the font gives no such widths.
std::vector<std::string> FindSpreadTexts() {
  std::vector<std::string> lines = SplitLines(SampleText(kTextLines));
  std::size_t widest = 0;
  int widestWidth = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int w = 0;
    TTF_SizeText(BenchFont(), lines[i].c_str(), &w, nullptr);
    if (w > widestWidth) {
      widest = i;
      widestWidth = w;
    }
  }
  // The endings of one to three glyphs, shortest first, and the first one
  // that makes each width.
  const std::string thin = "il.,:;!|'jftr";
  std::vector<std::string> endings;
  for (char a : thin) endings.push_back(std::string(1, a));
  for (std::size_t length = 1; length < 3; ++length) {
    const std::size_t count = endings.size();
    for (std::size_t e = 0; e < count; ++e) {
      if (endings[e].size() != length) continue;
      for (char a : thin) endings.push_back(endings[e] + a);
    }
  }
  std::map<int, std::string> byWidth;
  for (const std::string& ending : endings) {
    int w = 0;
    TTF_SizeText(BenchFont(), (lines[widest] + ending).c_str(), &w, nullptr);
    byWidth.emplace(w, ending);
  }
  for (int first = widestWidth + 1; first <= widestWidth + 30; ++first) {
    std::vector<std::string> texts;
    for (int w = first; w < first + kWidths && byWidth.count(w) != 0; ++w) {
      std::vector<std::string> longer = lines;
      longer[widest] += byWidth[w];
      std::string text;
      for (const std::string& line : longer) {
        text += (text.empty() ? "" : "\n") + line;
      }
      if (BlockWidth(text) != w) break;
      texts.push_back(text);
    }
    if (static_cast<int>(texts.size()) == kWidths) return texts;
  }
  return {};
}

const std::vector<std::string>& SpreadTexts() {
  static const std::vector<std::string> texts = FindSpreadTexts();
  return texts;
}

void BM_RowCopySpread(benchmark::State& state) {
  const std::vector<std::string>& texts = SpreadTexts();
  if (texts.empty()) return state.SkipWithError("no eight widths in a row");
  const SurfacePtr dest = Destination(Arg(state));
  if (!dest) return state.SkipWithError("SDL made no surface");
  const std::string& text = texts[state.range(1)];
  const std::string& first = texts[0];
  state.counters["w"] = BlockWidth(text);
  // Wordblit, opaque and solid, at kAt; false when it drew nothing.
  const auto opaque = [&dest](const std::string& t) {
    return [&dest, &t] {
      SDL_Rect at = kAt;
      Wordblit(dest.get(), BenchFont(), t, &at, kFg, kBg, 0);
      return at.w != 0;
    };
  };
  ByTurns(state, MakeSide(opaque(text), CallsPerTurn(kTextLines)),
          MakeSide(opaque(first), CallsPerTurn(kTextLines)));
}

void Widths(benchmark::internal::Benchmark* b) {
  for (int bits : {16, 24, 32}) {
    for (int k = 0; k < kWidths; ++k) b->Args({bits, k});
  }
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_RowCopySpread)->Apply(Widths);

}  // namespace
