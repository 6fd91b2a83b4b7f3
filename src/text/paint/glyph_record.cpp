/*
 * Walks the shown lines once and flattens them into a list of glyph rectangles and a list of
 * pieces that refer to it. RecordGlyphs empties the record, then RecordPiece appends a piece's
 * glyphs and one entry for each of its places. The record holds pointers to the glyphs' values,
 * not copies, so it can be read only while those renderings are kept.
 */
#include "text/paint/glyph_record.h"

#include <algorithm>
#include <climits>

namespace wordblit::detail {
namespace {

// Records one piece's glyphs at each of its places.
bool RecordPiece(const BlockLines& lines, const LinePiece& piece,
                 const LinePlaces& places, long long left, long long y,
                 GlyphKind kind, GlyphRecord* record) {
  const LineSet& lineSet = lines.lineSet;
  const LineText text{piece.begin, piece.end,       lineSet.utf8,
                      piece.size,  lineSet.tabular, lineSet.hides};
  const std::size_t first = record->glyphs.size();
  bool overlaps = false;
  int reached = INT_MIN;  // the rightmost column a glyph so far covers
  const bool drawn = ForEachClippedGlyph(
      OneSet{*lineSet.glyphs, lineSet.tabular, lineSet.hides}, piece.begin,
      piece.end, lineSet.utf8, kind, piece.size.width, piece.size.height,
      [&](const ClippedGlyph& g) {
        // Columns are half-open and rows are not compared: after a glyph reaching column 9, one
        // starting at 9 is apart and one starting at 8 overlaps.
        if (g.x + g.left < reached) overlaps = true;
        reached = std::max(reached, g.x + g.right);
        record->glyphs.push_back({g.pixels->values.data(), g.pixels->width, g.x,
                                  g.y, g.left, g.right, g.top, g.bottom});
      });
  if (!drawn) return false;
  const std::size_t end = record->glyphs.size();
  // The places share one range of glyphs, held as indices because the vector may move as it grows.
  for (int p = 0; p < places.count; ++p) {
    record->pieces.push_back(
        {first, end, text, left + places.x[p] + piece.x, y, overlaps});
  }
  return true;
}

}  // namespace

bool RecordGlyphs(const BlockLines& lines, const DrawingMode& mode,
                  GlyphKind kind, long long left, long long top,
                  GlyphRecord* record) {
  record->glyphs.clear();
  record->pieces.clear();
  return lines.ForEach(
      mode, [&](std::size_t i, long long y, const LinePlaces& places) {
        return lines.ForEachPiece(i, [&](const LinePiece& piece) {
          return RecordPiece(lines, piece, places, left,
                             top + lines.rows.top + y, kind, record);
        });
      });
}

GlyphRecord& TheGlyphRecord() {
  static GlyphRecord record;
  return record;
}

}  // namespace wordblit::detail
