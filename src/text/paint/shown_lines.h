// What of a layout's lines a draw shows, and the rows of its block.
// Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_SHOWN_LINES_H
#define WORDBLIT_TEXT_PAINT_SHOWN_LINES_H

#include <cstddef>
#include <string>

#include "text/lines/lines.h"
#include "text/paint/drawing_mode.h"

namespace wordblit::detail {

// What of a layout a block shows: `count` lines from `first` (npos: to the
// end), with the rows above `first` left out, each line drawn only as far
// as its characters that start before `reveal` (an offset into the layout's
// text; npos: all of them), in its place in the whole layout. The block
// also shows the ink of the lines above and below them that reaches into
// its rows (see LinesReaching), so that it is the whole layout's block cut
// to those rows.
struct ShownLines {
  static constexpr std::size_t kAll = std::string::npos;
  std::size_t first = 0;
  std::size_t count = kAll;
  std::size_t reveal = kAll;

  // One past its last line.
  std::size_t End(const LineSet& lineSet) const;
  // The rows of its block: (lines - 1) * step + its last line's height, 0
  // without lines.
  long long Height(const LineSet& lineSet) const;
  // The row of the block line i is drawn at.
  long long LineY(const LineSet& lineSet, std::size_t i) const {
    return lineSet.LineY(i) - lineSet.LineY(first);
  }
};

// The rows of the shown lines' block a surface holds: from `top`, `count` of
// them.
struct Rows {
  long long top = 0;
  long long count = 0;
};

// A run of a layout's lines: [begin, end).
struct LineRange {
  std::size_t begin = 0, end = 0;
};

// True when line i's ink reaches into the rows of the shown lines' block:
// its rows, grown by the margins (a styled text's outline and shadow;
// what is drawn of a line lies inside them), meet them.
bool InkReaches(const LineSet& lineSet, const ShownLines& shown, Rows rows,
                std::size_t i);

// The lines that may reach into the rows, in order: those whose rows, were
// they as tall as the tallest line, would (see InkReaches), whether shown
// or above or below the shown lines. Lines that do not follow one another
// down the block (a step below 1) are the shown lines alone.
LineRange LinesReaching(const LineSet& lineSet, const ShownLines& shown,
                        Rows rows);

// True when no two of the lines drawn into the rows meet: one alignment,
// and each line below the one before it. A line is then drawn onto the
// background alone, never over another line's pixels.
bool LinesApart(const LineSet& lineSet, const ShownLines& shown, Rows rows,
                const DrawingMode& mode);

}  // namespace wordblit::detail

#endif
