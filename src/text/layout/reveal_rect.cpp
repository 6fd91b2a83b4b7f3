// The rectangle of a view's block that changes between two reveals: line
// by line, what each layer of a line changes (from the line's reveal steps,
// or measured anew), grown by the outline and shadow, at the line's places.
#include <algorithm>

#include "text/layout/layout.h"
#include "text/layout/reveal_bounds.h"
#include "text/layout/reveal_steps.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"

namespace wordblit::detail {
namespace {

using Steps = std::vector<RevealStep>;

// The step of the character that ends at `at`: each prefix shown ends at a
// character's end, which has its step.
Steps::const_iterator StepEnding(const Steps& steps, std::size_t at) {
  return std::lower_bound(
      steps.begin(), steps.end(), at,
      [](const RevealStep& r, std::size_t o) { return r.end < o; });
}

// What one layer of a line changes between its first shownLow and its
// first shownHigh bytes, from the line's steps: the layer's sizes at both,
// and the ink of the characters between.
void ChangeFromSteps(const Steps& steps, std::size_t shownLow,
                     std::size_t shownHigh, LayerStep RevealStep::*layer,
                     LayerChange* change) {
  const auto first =
      shownLow == 0 ? steps.begin() : StepEnding(steps, shownLow);
  const auto last = StepEnding(steps, shownHigh);
  if (shownLow > 0 && first != steps.end()) {
    change->before = ((*first).*layer).prefix;
  }
  if (last != steps.end()) change->after = ((*last).*layer).prefix;
  for (auto s = shownLow == 0 ? first : first + 1;
       s <= last && s != steps.end(); ++s) {
    const LayerStep& step = (*s).*layer;
    change->ink.Add(step.x0, step.y0, step.x1, step.y1);
  }
}

}  // namespace
}  // namespace wordblit::detail

using namespace wordblit::detail;

Bounds WordblitLayout::RevealRect(const ShownLines& shown, std::size_t from,
                                  std::size_t to) const {
  const std::size_t low = RevealToLaidOut(std::min(from, to));
  const std::size_t high = std::max(from, to) >= length_
                               ? ShownLines::kAll
                               : RevealToLaidOut(std::max(from, to));
  // Measured as the lines were: from glyphs only where they are drawn from
  // them (the underline style makes SDL_ttf's lines taller). The glyph
  // sets are found only when a line is measured here for the first time.
  QueryOnFirstUse query(*this);
  Bounds changed;
  // The lines drawn into the block: the shown lines, and those above and
  // below whose ink reaches into it.
  const LineRange drawn =
      LinesReaching(lineSet_, shown, Rows{0, shown.Height(lineSet_)});
  // Only the lines that hold characters between the two reveals change:
  // from the first that ends after the lower to the last that begins
  // before the higher.
  const auto lines = lineSet_.lines.begin();
  const std::size_t first = static_cast<std::size_t>(
      std::partition_point(lines + static_cast<std::ptrdiff_t>(drawn.begin),
                           lines + static_cast<std::ptrdiff_t>(drawn.end),
                           [&](const LineSet::Line& line) {
                             return line.source + line.length <= low;
                           }) -
      lines);
  for (std::size_t i = first; i < drawn.end; ++i) {
    if (high != ShownLines::kAll && lineSet_.lines[i].source >= high) break;
    AddChangeOfLine(i, shown, low, high, query, &changed);
  }
  return changed.Within(lineSet_.BlockWidth(), shown.Height(lineSet_));
}

void WordblitLayout::AddChangeOfLine(std::size_t i, const ShownLines& shown,
                                     std::size_t low, std::size_t high,
                                     QueryOnFirstUse& query,
                                     Bounds* changed) const {
  const LineSet::Line& line = lineSet_.lines[i];
  const std::size_t shownLow = lineSet_.RevealedLength(i, low);
  const std::size_t shownHigh = lineSet_.RevealedLength(i, high);
  if (shownLow == shownHigh || line.width == 0) return;
  // The text's layer, and the outline's (drawn from its own glyphs).
  LayerChange own, outlined;
  if (const Steps* steps = RevealStepsOf(i, query)) {
    ChangeFromSteps(*steps, shownLow, shownHigh, &RevealStep::text, &own);
    if (styled_ && styled_->outline() > 0) {
      ChangeFromSteps(*steps, shownLow, shownHigh, &RevealStep::outline,
                      &outlined);
    }
  } else {
    ChangeOfMeasuredLine(i, shownLow, shownHigh, query.Get(), &own, &outlined);
  }
  const Bounds reach = ReachOfLine(own, outlined, line.height);
  if (reach.Empty()) return;
  const long long y = shown.LineY(lineSet_, i) + lineSet_.marginTop;
  const LinePlaces places =
      PlacesOf(BoxDrawingMode({}, {}, flags_), lineSet_.width, line.width);
  for (int p = 0; p < places.count; ++p) {
    const long long x = places.x[p] + lineSet_.marginLeft;
    changed->Add(x + reach.x0, y + reach.y0, x + reach.x1, y + reach.y1);
  }
  if (places.count > 1) {
    // Copies of a line at several places may overlap, where the styled
    // layers compose each pixel from the glyphs of both: a character shown
    // in one copy may change the pixels of the other's earlier characters.
    // The change then reaches from the first copy's start.
    const long long first =
        *std::min_element(places.x, places.x + places.count);
    const long long x = first + lineSet_.marginLeft;
    changed->Add(x + std::min<long long>(reach.x0, 0), y + reach.y0,
                 x + reach.x1, y + reach.y1);
  }
}

Bounds WordblitLayout::ReachOfLine(const LayerChange& own,
                                   const LayerChange& outlined,
                                   int height) const {
  // The layers of a styled text reach past its glyphs by the outline, and
  // further by the shadow.
  const int outline = styled_ ? styled_->outline() : 0;
  // A styled line's underline may reach below its glyphs' measure, to
  // the bottom of the line; the outline layer's decorations, the
  // outline's width further.
  const long long ownRows = std::max<long long>(
      {own.before.height, own.after.height, styled_ ? height : 0});
  Bounds reach = own.RectBelow(ownRows);
  if (outline > 0) {
    // The outline layer lies the outline's width up and left of the
    // text; its pixels reach at least as far around the text's.
    reach.AddMoved(0, 0, outline);
    // Its decorations lie at the text's pens.
    const Bounds layer = outlined.RectBelow(ownRows + 2 * outline, own.ink.x0);
    if (!layer.Empty()) {
      reach.Add(layer.x0 - outline, layer.y0 - outline, layer.x1 - outline,
                layer.y1 - outline);
    }
  }
  // The shadow repeats the layers below the text, moved.
  if (styled_) reach.AddMoved(styled_->shadowX(), styled_->shadowY());
  return reach;
}
