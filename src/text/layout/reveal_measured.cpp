// What a reveal changes of a line that has no reveal steps (one with tabs,
// or one SDL_ttf measures): the line measured anew, piece by piece, before
// and after.
#include <algorithm>
#include <climits>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/layout/layout.h"
#include "text/layout/reveal_bounds.h"
#include "text/lines/lines.h"
#include "text/styled/styled.h"

namespace wordblit::detail {
namespace {

// A line measured anew: its bytes, where they lie in the text laid out, and
// what it is measured and drawn with.
struct MeasuredLine {
  const char* text;
  std::size_t source;
  int height;
  bool utf8;
  GlyphKind kind;
  const Measurer& measure;
  const StyledGlyphs* styled;  // a styled text's glyph sets, or
  GlyphSet* glyphs;            // the font's
  bool outlines;               // a styled text with an outline layer
};

// A piece of a prefix, drawn as a line of its own: where it begins and
// lies, and its heights in the text's layer and the outline's.
struct PieceMeasures {
  const char* begin;
  int x, height, outlinedWidth, outlinedHeight;
};

// Grows *ink by the pixels of the piece's glyphs from `from` on (and by a
// styled run's decorations, from the pen).
template <typename Source>
void AddInk(Source&& source, const MeasuredLine& line, const LinePiece& piece,
            const char* from, Bounds* ink) {
  const int ascent = source.Ascent();
  int previousNext = INT_MAX;
  ForEachPlacedGlyph(
      source, piece.begin, piece.end, line.utf8,
      [&](const PlacedGlyph& placed) {
        const int before = previousNext;
        previousNext = placed.next;
        if (placed.at < from) return true;
        const GlyphPixels* pixels =
            placed.set->Pixels(*placed.glyph, line.kind);
        if (pixels == nullptr) return false;
        const GlyphReach reach =
            ReachOf(placed, *pixels, ascent, line.styled != nullptr, before);
        ink->Add(piece.x + reach.x0, reach.y0, piece.x + reach.x1, reach.y1);
        return true;
      });
}

// The changed glyphs' pixels in each layer, piece by piece: those of the
// first shownHigh bytes that are not of the first shownLow.
void AddInkOfPieces(const MeasuredLine& line, std::size_t shownLow,
                    std::size_t shownHigh, Bounds* own, Bounds* outlined) {
  const char* from = line.text + shownLow;
  line.measure.ForEachPiece(
      line.text, line.text + shownHigh, line.height,
      [&](const LinePiece& piece) {
        if (piece.end <= from) return;
        if (line.styled == nullptr) {
          AddInk(OneSet{*line.glyphs, line.measure.tabular, line.measure.hides},
                 line, piece, from, own);
          return;
        }
        AddInk(StyledSource(*line.styled, line.text, line.source), line, piece,
               from, own);
        if (line.outlines) {
          AddInk(StyledSource(*line.styled, line.text, line.source, true), line,
                 piece, from, outlined);
        }
      });
}

// The pieces of the line's first `shown` bytes.
std::vector<PieceMeasures> PiecesOf(const MeasuredLine& line,
                                    std::size_t shown) {
  std::vector<PieceMeasures> pieces;
  if (shown == 0) return pieces;
  line.measure.ForEachPiece(
      line.text, line.text + shown, line.height, [&](const LinePiece& piece) {
        LineSize outlined{0, 0, true};
        if (line.outlines) {
          outlined = MeasureLine(
              StyledSource(*line.styled, line.text, line.source, true),
              piece.begin, piece.end, line.utf8, piece.size.height);
        }
        pieces.push_back({piece.begin, piece.x, piece.size.height,
                          outlined.width, outlined.height});
      });
  return pieces;
}

// A piece that is new, or grows taller in a layer, changes that layer from
// the piece's start.
void AddGrownPieces(const std::vector<PieceMeasures>& shorter,
                    const std::vector<PieceMeasures>& longer, bool outlines,
                    Bounds* own, Bounds* outlined) {
  for (const PieceMeasures& piece : longer) {
    const auto same = std::find_if(
        shorter.begin(), shorter.end(),
        [&](const PieceMeasures& p) { return p.begin == piece.begin; });
    const bool added = same == shorter.end();
    if (added || same->height != piece.height) {
      own->Add(piece.x, 0, piece.x + 1, 1);
    }
    if (outlines && (added || same->outlinedHeight != piece.outlinedHeight)) {
      outlined->Add(piece.x, 0, piece.x + 1, 1);
    }
  }
}

// The outline layer's line: as wide as its last piece reaches, as tall as
// its tallest.
LineSize OutlinedSizeOf(const std::vector<PieceMeasures>& pieces) {
  LineSize size{0, 0, true};
  for (const PieceMeasures& piece : pieces) {
    size.width = std::max(size.width, piece.x + piece.outlinedWidth);
    size.height = std::max(size.height, piece.outlinedHeight);
  }
  return size;
}

}  // namespace
}  // namespace wordblit::detail

using namespace wordblit::detail;

void WordblitLayout::ChangeOfMeasuredLine(std::size_t i, std::size_t shownLow,
                                          std::size_t shownHigh,
                                          const QueryGlyphs& query,
                                          LayerChange* own,
                                          LayerChange* outlined) const {
  const LineSet::Line& line = lineSet_.lines[i];
  const char* text = lineSet_.LineText(i);
  const Measurer measure = MeasurerOfLine(query, i);
  own->before = shownLow == 0
                    ? LineSize{0, 0, true}
                    : measure.Size(text, text + shownLow, line.height);
  own->after = measure.Size(text, text + shownHigh, line.height);
  if (query.glyphs == nullptr && query.styled == nullptr) {
    // Drawn by SDL_ttf: all of the longer line may change.
    own->ink.Add(0, 0, own->after.width, own->after.height);
    return;
  }
  const bool outlines = query.styled != nullptr && styled_->outline() > 0;
  const MeasuredLine measured{
      text,    line.source,        line.height,  lineSet_.utf8, KindDrawn(),
      measure, query.styled.get(), query.glyphs, outlines};
  AddInkOfPieces(measured, shownLow, shownHigh, &own->ink, &outlined->ink);
  const std::vector<PieceMeasures> shorter = PiecesOf(measured, shownLow);
  const std::vector<PieceMeasures> longer = PiecesOf(measured, shownHigh);
  AddGrownPieces(shorter, longer, outlines, &own->ink, &outlined->ink);
  if (outlines) {
    outlined->before = OutlinedSizeOf(shorter);
    outlined->after = OutlinedSizeOf(longer);
  }
}
