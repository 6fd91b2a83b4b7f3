// The printers drawing from the glyph store (text/wordblit_glyphs.h), which
// keeps each glyph SDL_ttf has rendered once: against the printer's floor
// (printer_floor.h) with the store warm and cold, in create mode and in
// blit mode onto 16- and 32-bit surfaces; on a line whose characters all
// collide in SDL_ttf 2.0's glyph cache, against SDL_ttf rendering that
// line; against the same printers with the store switched off, drawing
// through SDL_ttf's line renderers; and the cost of a glyph against a copy
// of its bytes.
//
// Each pair runs by turns (by_turns.h), with as many calls a turn on each
// side as take about a millisecond (the store's calls are several times
// shorter than the floor's), and the ratio is per call.
//
// Names (counters beside ratio, ours_us and theirs_us):
//   BM_WarmVsFloor/<mode>: SampleText(10) drawn by Wordblit in create mode,
//     opaque or transparent, solid or blended, every glyph already in the
//     store, by turns with the floor drawing the same lines; renders is the
//     glyphs the store rendered while timed (0, or the benchmark fails);
//   BM_BlitVsFloor/<look>/<bits>: the same text, solid, in blit mode onto a
//     640 x 480 surface of that depth (16: R5G6B5), by turns with the floor
//     drawing onto the same surface;
//   BM_ColdVsFloor/<mode>: each call ForgetAllWordblitGlyphs() and then
//     Wordblit's first call for the font, by turns with the floor;
//   BM_CollidingLine: CollidingLine()'s 20 characters by WordblitBox (UTF-8,
//     create mode, solid), by turns with TTF_RenderUNICODE_Solid of the same
//     line; provided is how many of them the font has a glyph for;
//   BM_StoreVsLines/<case>: a printer call with the store, by turns with the
//     same call with the store switched off (the speed-up is 1 / ratio);
//   BM_GlyphCost: a glyph's cost in a create-mode solid call, in ns_glyph,
//     against memcpy of its pixel bytes, memcpy_ns (see BM_GlyphCost); the
//     ratio is ns_glyph / memcpy_ns; glyphs and bytes (a glyph) beside.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "by_turns.h"
#include "gfx/display.h"
#include "gfx/internal/surface_ptr.h"
#include "printer_floor.h"
#include "text/glyphs/glyph_store.h"
#include "text/unicode/unicode.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"
#include "text/wordblit_glyphs.h"

using wordblit::detail::GlyphKind;
using wordblit::detail::GlyphPixels;
using wordblit::detail::GlyphSet;
using wordblit::detail::SurfacePtr;
using wordblit::detail::TheGlyphStore;

namespace {

const SDL_Color kFg = {255, 255, 255, 0};  // white on blue, as in the demo
const SDL_Color kBg = {0, 0, 255, 0};

// The text of every pair but the colliding line's and the glyph's cost.
constexpr int kLines = 10;

// The wrap width of the wrapped paragraph, as in box_bench.cpp.
constexpr int kWrapWidth = 200;

// The store switched off for as long as it lives: the printers then draw
// through SDL_ttf's line renderers.
class StoreOff {
 public:
  StoreOff() { TheGlyphStore().SetEnabled(false); }
  ~StoreOff() { TheGlyphStore().SetEnabled(true); }
  StoreOff(const StoreOff&) = delete;
  StoreOff& operator=(const StoreOff&) = delete;
};

// Runs one call of a side, so that what it makes on first use (the
// store's glyphs) is there before it is timed; false when the call failed.
template <typename Run>
bool Warm(Side<Run>& side) {
  return side.run();
}

// The glyphs the store has rendered through SDL_ttf so far.
std::size_t Renders() { return GetWordblitGlyphStats().renders; }

// Fails the benchmark when the store rendered glyphs since `before`: a
// warm store renders none.
void CheckWarm(benchmark::State& state, std::size_t before) {
  const std::size_t renders = Renders() - before;
  state.counters["renders"] = static_cast<double>(renders);
  if (renders != 0) state.SkipWithError("the warm store rendered glyphs");
}

// Wordblit drawing `text` with `flags`.
auto Printer(const std::string& text, int flags) {
  return [&text, flags](SDL_Surface* dest, SDL_Rect* location) {
    return Wordblit(dest, BenchFont(), text, location, kFg, kBg, flags);
  };
}

// The floor drawing `lines` as Wordblit with `flags` would.
auto Floor(const std::vector<std::string>& lines, int flags) {
  const bool blended = (flags & WB_BLENDED) != 0;
  const bool transparent = (flags & WB_TRANSPARENT_BG) != 0;
  return [&lines, blended, transparent](SDL_Surface* dest, SDL_Rect*) {
    return PrinterFloor(dest, BenchFont(), lines, kFg, kBg, blended,
                        transparent);
  };
}

// `draw` with the store switched off.
template <typename Draw>
auto WithoutStore(Draw draw) {
  return [draw](SDL_Surface* dest, SDL_Rect* location) {
    const StoreOff off;
    return draw(dest, location);
  };
}

// A 640 x 480 software surface of `bits` bits: R5G6B5 at 16, as a game's
// screen would be, otherwise SDL's default masks.
SurfacePtr Destination(int bits) {
  const bool r5g6b5 = bits == 16;
  return SurfacePtr(SDL_CreateRGBSurface(
      SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, bits, r5g6b5 ? 0xF800 : 0,
      r5g6b5 ? 0x07E0 : 0, r5g6b5 ? 0x001F : 0, 0));
}

void BM_WarmVsFloor(benchmark::State& state, int flags) {
  const std::string text = SampleText(kLines);
  const std::vector<std::string> lines = SplitLines(text);
  auto ours = DrawSide(Printer(text, flags), nullptr, 1);
  if (!Warm(ours)) return state.SkipWithError("no block was made");
  const std::size_t renders = Renders();
  PerCallByTurns(state, ours, DrawSide(Floor(lines, flags), nullptr, 1),
                 "no block was made");
  CheckWarm(state, renders);
}

void BM_BlitVsFloor(benchmark::State& state, int flags) {
  const SurfacePtr dest = Destination(static_cast<int>(state.range(0)));
  if (!dest) return state.SkipWithError("SDL made no surface");
  const std::string text = SampleText(kLines);
  const std::vector<std::string> lines = SplitLines(text);
  auto ours = DrawSide(Printer(text, flags), dest.get(), 1);
  Warm(ours);
  const std::size_t renders = Renders();
  PerCallByTurns(state, ours, DrawSide(Floor(lines, flags), dest.get(), 1),
                 "a call failed");
  CheckWarm(state, renders);
}

void BM_ColdVsFloor(benchmark::State& state, int flags) {
  const std::string text = SampleText(kLines);
  const std::vector<std::string> lines = SplitLines(text);
  const auto printer = Printer(text, flags);
  const auto cold = [printer](SDL_Surface* dest, SDL_Rect* location) {
    ForgetAllWordblitGlyphs();
    return printer(dest, location);
  };
  // The glyphs one such call renders.
  auto ours = DrawSide(cold, nullptr, 1);
  const std::size_t renders = Renders();
  if (!ours.run()) return state.SkipWithError("no block was made");
  state.counters["renders"] = static_cast<double>(Renders() - renders);
  PerCallByTurns(state, ours, DrawSide(Floor(lines, flags), nullptr, 1),
                 "no block was made");
}

// Ten pairs of characters that share a slot of SDL_ttf 2.0.11's glyph cache
// (257 slots, character % 257), one after the other: the Cyrillic capitals
// U+0410 to U+0419 and the CJK ideographs U+4E5A to U+4E63, 74 * 257 above
// them. Each character drops the other of its pair from the cache, so
// SDL_ttf loads and renders every glyph of the line again at each call.
constexpr Uint16 kCyrillic = 0x0410, kIdeograph = 0x4E5A;
constexpr int kPairs = 10;
static_assert(kCyrillic % 257 == kIdeograph % 257, "the pairs share a slot");

std::vector<Uint16> CollidingLine() {
  std::vector<Uint16> line;
  for (int k = 0; k < kPairs; ++k) {
    line.push_back(static_cast<Uint16>(kCyrillic + k));
    line.push_back(static_cast<Uint16>(kIdeograph + k));
  }
  return line;
}

// The UTF-8 of characters below U+10000.
std::string Utf8(const std::vector<Uint16>& chars) {
  std::string text;
  for (const Uint16 ch : chars) wordblit::detail::utf8::Append(text, ch);
  return text;
}

constexpr int kCollidingFlags = WB_UTF8 | WB_CREATE_SURFACE;

// WordblitBox drawing `text` unwrapped with `flags`.
auto Box(const std::string& text, int flags, int wrapWidth = 0) {
  return [&text, flags, wrapWidth](SDL_Surface* dest, SDL_Rect* location) {
    return WordblitBox(dest, BenchFont(), text, location, kFg, kBg, flags,
                       wrapWidth, 0);
  };
}

void BM_CollidingLine(benchmark::State& state) {
  std::vector<Uint16> chars = CollidingLine();
  const std::string text = Utf8(chars);
  int provided = 0;
  for (const Uint16 ch : chars) {
    if (TTF_GlyphIsProvided(BenchFont(), ch) != 0) ++provided;
  }
  state.counters["provided"] = provided;
  chars.push_back(0);
  const auto sdlTtf = [&chars](SDL_Surface*, SDL_Rect*) {
    return TTF_RenderUNICODE_Solid(BenchFont(), chars.data(), kFg);
  };
  auto ours = DrawSide(Box(text, kCollidingFlags), nullptr, 1);
  if (!Warm(ours)) return state.SkipWithError("no block was made");
  const std::size_t renders = Renders();
  PerCallByTurns(state, ours, DrawSide(sdlTtf, nullptr, 1),
                 "no block was made");
  CheckWarm(state, renders);
}

// The calls set with the store against without it.
enum class Case {
  kCreateSolid,
  kCreateBlended,
  kBlitSolid,
  kColliding,
  kWrapped
};

void BM_StoreVsLines(benchmark::State& state, Case which) {
  const std::string lines = SampleText(kLines);
  const std::string colliding = Utf8(CollidingLine());
  const std::string paragraph = SampleParagraph(ParagraphWords(kLines));
  const auto pair = [&state](auto draw, SDL_Surface* dest) {
    auto ours = DrawSide(draw, dest, 1);
    if (!Warm(ours)) return state.SkipWithError("a call failed");
    const std::size_t renders = Renders();
    PerCallByTurns(state, ours, DrawSide(WithoutStore(draw), dest, 1),
                   "a call failed");
    CheckWarm(state, renders);
  };
  switch (which) {
    case Case::kCreateSolid:
      return pair(Printer(lines, WB_CREATE_SURFACE), nullptr);
    case Case::kCreateBlended:
      return pair(Printer(lines, WB_CREATE_SURFACE | WB_BLENDED), nullptr);
    case Case::kBlitSolid: return pair(Printer(lines, 0), BenchScreen());
    case Case::kColliding:
      return pair(Box(colliding, kCollidingFlags), nullptr);
    case Case::kWrapped:
      state.counters["lines"] =
          MeasureWordblitBox(BenchFont(), paragraph, WB_CREATE_SURFACE,
                             kWrapWidth, 0, nullptr, nullptr);
      return pair(Box(paragraph, WB_CREATE_SURFACE, kWrapWidth), nullptr);
  }
}

// A glyph's cost: the difference between two create-mode solid calls that
// make the same block, the text L + "\n" + L (L a line of N characters)
// and L + "\n" + L's first character, over the N - 1 glyphs the first
// draws more. Both lay out and draw the same first line into a block as
// wide and tall, so that the block, its fill and each call's own work
// cancel, and what is left is the glyphs: each one looked up, placed (its
// kerning with the one before), measured when the line is laid out, and
// its pixels drawn. The memcpy side copies each of those N - 1 glyphs'
// pixel bytes, as the store keeps them (one byte a pixel), with one memcpy
// a glyph into a buffer of them all. The three take turns, the two calls
// in either order.
void BM_GlyphCost(benchmark::State& state) {
  const std::string line = SampleParagraph(35);
  const std::string full = line + "\n" + line;
  const std::string one = line + "\n" + line.substr(0, 1);
  const int glyphs = static_cast<int>(line.size()) - 1;
  auto fullSide = DrawSide(Printer(full, WB_CREATE_SURFACE), nullptr, 1);
  auto oneSide = DrawSide(Printer(one, WB_CREATE_SURFACE), nullptr, 1);
  fullSide.calls = CallsForTurn(fullSide.run);  // warms the store
  oneSide.calls = fullSide.calls;
  if (fullSide.calls == 0 || !oneSide.run()) {
    return state.SkipWithError("no block was made");
  }

  // The glyphs' bytes, copied out of the store.
  GlyphSet* set = TheGlyphStore().SetFor(BenchFont());
  if (set == nullptr) return state.SkipWithError("the store is off");
  std::map<unsigned char, std::vector<Uint8>> bytesOf;
  std::vector<const std::vector<Uint8>*> sources;
  std::size_t total = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(line[i]);
    auto found = bytesOf.find(ch);
    if (found == bytesOf.end()) {
      const GlyphPixels* pixels = set->Pixels(set->Get(ch), GlyphKind::kMono);
      if (pixels == nullptr) return state.SkipWithError("no glyph");
      found = bytesOf.emplace(ch, pixels->values).first;
    }
    sources.push_back(&found->second);
    total += found->second.size();
  }
  std::vector<Uint8> out(total);
  Uint8* to = out.data();
  benchmark::DoNotOptimize(to);
  const auto copy = [&sources, to] {
    Uint8* at = to;
    for (const std::vector<Uint8>* from : sources) {
      std::memcpy(at, from->data(), from->size());
      at += from->size();
    }
    benchmark::ClobberMemory();
    return true;
  };
  auto copySide = MakeSide(copy, 1);
  copySide.calls = CallsForTurn(copySide.run);

  const std::size_t renders = Renders();
  double fullTime = 0, oneTime = 0, copyTime = 0;
  bool fullFirst = true;
  for (auto _ : state) {
    const double first = fullFirst ? Turn(fullSide) : Turn(oneSide);
    const double second = fullFirst ? Turn(oneSide) : Turn(fullSide);
    const double copied = Turn(copySide);
    if (first < 0 || second < 0 || copied < 0) {
      return state.SkipWithError("no block was made");
    }
    fullTime += fullFirst ? first : second;
    oneTime += fullFirst ? second : first;
    copyTime += copied;
    fullFirst = !fullFirst;
  }
  const double turns = static_cast<double>(state.iterations());
  const double perGlyph =
      1000 * (fullTime - oneTime) / (turns * fullSide.calls * glyphs);
  const double perCopy = 1000 * copyTime / (turns * copySide.calls * glyphs);
  state.counters["ns_glyph"] = perGlyph;
  state.counters["memcpy_ns"] = perCopy;
  state.counters["ratio"] = perGlyph / perCopy;
  state.counters["glyphs"] = glyphs;
  state.counters["bytes"] = static_cast<double>(total) / glyphs;
  state.counters["ours_us"] = fullTime / (turns * fullSide.calls);
  state.counters["theirs_us"] = oneTime / (turns * oneSide.calls);
  CheckWarm(state, renders);
}

constexpr int kCreateOpaqueSolid = WB_CREATE_SURFACE;
constexpr int kCreateTransparentSolid = WB_CREATE_SURFACE | WB_TRANSPARENT_BG;
constexpr int kCreateOpaqueBlended = WB_CREATE_SURFACE | WB_BLENDED;
constexpr int kCreateTransparentBlended =
    WB_CREATE_SURFACE | WB_TRANSPARENT_BG | WB_BLENDED;

void Micro(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond);
}
void Depths(benchmark::internal::Benchmark* b) {
  b->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_WarmVsFloor, create_opaque_solid, kCreateOpaqueSolid)
    ->Apply(Micro);
BENCHMARK_CAPTURE(BM_WarmVsFloor, create_transparent_solid,
                  kCreateTransparentSolid)
    ->Apply(Micro);
BENCHMARK_CAPTURE(BM_WarmVsFloor, create_opaque_blended, kCreateOpaqueBlended)
    ->Apply(Micro);
BENCHMARK_CAPTURE(BM_WarmVsFloor, create_transparent_blended,
                  kCreateTransparentBlended)
    ->Apply(Micro);

BENCHMARK_CAPTURE(BM_BlitVsFloor, opaque_solid, 0)->Apply(Depths);
BENCHMARK_CAPTURE(BM_BlitVsFloor, transparent_solid, WB_TRANSPARENT_BG)
    ->Apply(Depths);

BENCHMARK_CAPTURE(BM_ColdVsFloor, create_solid, kCreateOpaqueSolid)
    ->Apply(Micro);
BENCHMARK_CAPTURE(BM_ColdVsFloor, create_blended, kCreateOpaqueBlended)
    ->Apply(Micro);

BENCHMARK(BM_CollidingLine)->Apply(Micro);

BENCHMARK_CAPTURE(BM_StoreVsLines, create_solid, Case::kCreateSolid)
    ->Apply(Micro);
BENCHMARK_CAPTURE(BM_StoreVsLines, create_blended, Case::kCreateBlended)
    ->Apply(Micro);
BENCHMARK_CAPTURE(BM_StoreVsLines, blit_solid, Case::kBlitSolid)->Apply(Micro);
BENCHMARK_CAPTURE(BM_StoreVsLines, colliding_line, Case::kColliding)
    ->Apply(Micro);
BENCHMARK_CAPTURE(BM_StoreVsLines, wrapped, Case::kWrapped)->Apply(Micro);

BENCHMARK(BM_GlyphCost)->Apply(Micro);

}  // namespace
