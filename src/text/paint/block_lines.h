// The lines a block draws, and the pieces each is drawn in. Internal to the
// library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_BLOCK_LINES_H
#define WORDBLIT_TEXT_PAINT_BLOCK_LINES_H

#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "text/lines/lines.h"
#include "text/paint/render_block.h"

namespace wordblit::detail {

// The lines that reach into rows [rows.top, rows.top + rows.count) of the
// shown lines' block (the shown lines, and the ink of those above and
// below them; see LinesReaching), with where each goes in the surface that
// holds those rows.
struct BlockLines {
  TTF_Font* font;
  const LineSet& lineSet;
  ShownLines shown;
  Rows rows;

  // Calls visit(index, y, places) for each line that has a width and
  // reaches into the rows, in order: its index in the layout, its top row
  // in the surface (negative for a line that starts above it) and its
  // places across the block. Stops, returning false, when visit does.
  // The lines of a styled text reach past their own rows by the layout's
  // margins, and sit marginLeft right of and marginTop below where a plain
  // one would.
  template <typename Visit>
  bool ForEach(const DrawingMode& mode, Visit&& visit) const {
    const LineRange range = LinesReaching(lineSet, shown, rows);
    for (std::size_t i = range.begin; i < range.end; ++i) {
      const LineSet::Line& line = lineSet.lines[i];
      if (line.width == 0 || !InkReaches(lineSet, shown, rows, i)) continue;
      const long long y =
          shown.LineY(lineSet, i) - rows.top + lineSet.marginTop;
      LinePlaces places = PlacesOf(mode, lineSet.width, line.width);
      for (int c = 0; c < places.count; ++c) places.x[c] += lineSet.marginLeft;
      if (!visit(i, y, places)) return false;
    }
    return true;
  }

  // Calls visit(piece) for each piece of line i as it is drawn, measured:
  // cut before the first character that starts at or after the shown lines'
  // reveal. Pieces of zero width are left out. False when visit is.
  template <typename Visit>
  bool ForEachPiece(std::size_t i, Visit&& visit) const {
    const char* begin = lineSet.LineText(i);
    const char* end = begin + lineSet.RevealedLength(i, shown.reveal);

    const LineSet::Line& line = lineSet.lines[i];
    const Measurer measure = lineSet.MeasurerOfLine(font, i);

    const bool onePiece =
        line.stretchedCount == 0 &&
        (lineSet.tabStop <= 0 ||
         std::memchr(begin, '\t', static_cast<std::size_t>(end - begin)) ==
             nullptr);
    if (end == lineSet.LineEnd(i) && onePiece) {
      // The whole line in one piece, measured as it was laid out.
      if (lineSet.tabStop > 0 && line.width <= 0) return true;
      return visit(LinePiece{begin, end, 0, {line.width, line.height, true}});
    }

    bool ok = true;
    measure.ForEachPiece(begin, end, line.height, [&](const LinePiece& piece) {
      if (ok && piece.size.width > 0) ok = visit(piece);
    });
    return ok;
  }
};

}  // namespace wordblit::detail

#endif
