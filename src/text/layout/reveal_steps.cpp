// What each character of a layout's line adds when it is revealed, in
// each layer: measured once per line from its glyphs, and kept.
#include "text/layout/reveal_steps.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "text/glyphs/glyphs.h"
#include "text/layout/layout.h"
#include "text/layout/reveal_bounds.h"
#include "text/lines/lines.h"
#include "text/styled/styled.h"

namespace wordblit::detail {
namespace {

// One layer of a line walked for its steps: the line's bytes, how its
// glyphs are drawn, and the layer's place in a step. The first layer
// walked makes the steps; a later one (the outline layer's, character for
// character the text's) fills them in.
struct LayerWalk {
  const char* text;
  std::size_t length;
  bool utf8;
  GlyphKind kind;
  bool decorated;  // a styled text, whose runs may be underlined
  bool makes;
  LayerStep RevealStep::*layer;
};

// The layer's line size up to each character's end; false when a glyph
// cannot be loaded, or when the layer's characters are not the steps'.
template <typename Source>
bool SettlePrefixes(Source& source, const LayerWalk& walk,
                    std::vector<RevealStep>& steps) {
  std::size_t k = 0;
  bool matched = true;
  const bool measured = ForEachPrefixSize(
      source, walk.text, walk.text + walk.length, walk.utf8,
      [&](const char* after, const LineSize& size) {
        const std::size_t end = static_cast<std::size_t>(after - walk.text);
        if (walk.makes) steps.push_back({end, {}, {}});
        matched = k < steps.size() && steps[k].end == end;
        if (matched) steps[k++].*walk.layer = {size, 0, 0, 0, 0};
        return matched;
      });
  return measured && matched && k == steps.size();
}

// What each glyph may change, given to the step of the character it draws:
// the first that ends after where it begins. False when a glyph cannot be
// rendered.
template <typename Source>
bool SettleInk(Source& source, const LayerWalk& walk,
               std::vector<RevealStep>& steps) {
  const int ascent = source.Ascent();
  int previousNext = INT_MAX;
  return ForEachPlacedGlyph(
      source, walk.text, walk.text + walk.length, walk.utf8,
      [&](const PlacedGlyph& placed) {
        const GlyphPixels* pixels =
            placed.set->Pixels(*placed.glyph, walk.kind);
        if (pixels == nullptr) return false;
        const std::size_t at = static_cast<std::size_t>(placed.at - walk.text);
        const auto step = std::upper_bound(
            steps.begin(), steps.end(), at,
            [](std::size_t o, const RevealStep& r) { return o < r.end; });
        if (step == steps.end()) return true;
        const GlyphReach reach =
            ReachOf(placed, *pixels, ascent, walk.decorated, previousNext);
        previousNext = placed.next;
        LayerStep& s = (*step).*walk.layer;
        s.x0 = reach.x0;
        s.x1 = reach.x1;
        s.y0 = reach.y0;
        s.y1 = reach.y1;
        return true;
      });
}

template <typename Source>
bool WalkLayer(Source&& source, const LayerWalk& walk,
               std::vector<RevealStep>& steps) {
  return SettlePrefixes(source, walk, steps) && SettleInk(source, walk, steps);
}

}  // namespace
}  // namespace wordblit::detail

using namespace wordblit::detail;

const std::vector<RevealStep>* WordblitLayout::RevealStepsOf(
    std::size_t i, QueryOnFirstUse& query) const {
  RevealSteps& steps = revealSteps_[i];
  if (steps.known) return steps.cacheable ? &steps.steps : nullptr;
  steps.known = true;
  const char* text = lineSet_.LineText(i);
  const std::size_t length = lineSet_.lines[i].length;
  // Lines of one piece only: a tab's pieces, and a justified line's, are
  // measured as lines of their own.
  if (lineSet_.lines[i].stretchedCount > 0 ||
      (lineSet_.tabStop > 0 && std::memchr(text, '\t', length) != nullptr)) {
    return nullptr;
  }
  const QueryGlyphs& t = query.Get();
  if (t.glyphs == nullptr && t.styled == nullptr) return nullptr;
  LayerWalk walk{
      text, length,           lineSet_.utf8, KindDrawn(), t.styled != nullptr,
      true, &RevealStep::text};
  if (t.styled) {
    const std::size_t source = lineSet_.lines[i].source;
    steps.cacheable =
        WalkLayer(StyledSource(*t.styled, text, source), walk, steps.steps);
    walk.makes = false;
    walk.layer = &RevealStep::outline;
    steps.cacheable = steps.cacheable &&
                      (t.styled->styled().outline() <= 0 ||
                       WalkLayer(StyledSource(*t.styled, text, source, true),
                                 walk, steps.steps));
  } else {
    steps.cacheable = WalkLayer(
        OneSet{*t.glyphs, lineSet_.tabular, lineSet_.hides}, walk, steps.steps);
  }
  if (!steps.cacheable) steps.steps.clear();
  return steps.cacheable ? &steps.steps : nullptr;
}
