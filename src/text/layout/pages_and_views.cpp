// What of a layout a draw shows: its pages of a height, and a view's
// lines and reveal.
#include "text/layout/layout.h"
#include "text/paint/paint.h"
#include "util/internal/error.h"

using namespace wordblit::detail;

std::vector<WordblitLayout::Page> WordblitLayout::Pages(int pageHeight) const {
  std::vector<Page> pages;
  const std::size_t lines = lineSet_.lines.size();
  // A page's block holds the outline and shadow too.
  const long long margins = lineSet_.marginTop + lineSet_.marginBottom;
  for (std::size_t first = 0; first < lines;) {
    // A page takes at least one line, even one taller than pageHeight; otherwise first would not
    // advance and the loop would not end.
    std::size_t count = 1;
    for (std::size_t n = 2; first + n <= lines; ++n) {
      const long long top = static_cast<long long>(n - 1) * lineSet_.step;
      if (top > pageHeight) break;
      // With step 20, heights 24, margins 4 and pageHeight 70, three lines need 40 + 24 + 4 = 68
      // and fit; a fourth needs 88.
      if (top + lineSet_.lines[first + n - 1].height + margins <= pageHeight) {
        count = n;
      }
    }

    pages.push_back({first, count});
    first += count;
  }
  return pages;
}

bool WordblitLayout::ShownLinesOf(int firstLine, int lineCount,
                                  std::size_t reveal, ShownLines* shown) const {
  const long long lines = static_cast<long long>(lineSet_.lines.size());
  if (firstLine < 0 || (lines > 0 ? firstLine >= lines : firstLine > 0)) {
    SetError("the view's first line %d is outside the layout's %lld lines",
             firstLine, lines);
    return false;
  }
  // A count of -1 asks for all lines from firstLine on; the sum is taken in 64 bits so that it
  // cannot overflow.
  if (lineCount < -1 ||
      (lineCount >= 0 &&
       static_cast<long long>(firstLine) + lineCount > lines)) {
    SetError("the view's %d lines from line %d are outside the layout's %lld",
             lineCount, firstLine, lines);
    return false;
  }
  shown->first = static_cast<std::size_t>(firstLine);
  shown->count =
      lineCount < 0 ? ShownLines::kAll : static_cast<std::size_t>(lineCount);
  // The all-ones value is tested before mapping, because RevealToLaidOut would clamp it to the
  // text's end.
  shown->reveal = reveal == static_cast<std::size_t>(-1)
                      ? ShownLines::kAll
                      : RevealToLaidOut(reveal);
  return true;
}
