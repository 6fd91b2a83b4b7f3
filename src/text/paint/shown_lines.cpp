/*
 * Works out which lines of a layout have to be drawn into a span of block rows, and whether those
 * lines keep clear of one another. LinesReaching gets a candidate range by dividing by the line
 * step, taking every line to be as tall as the tallest, so the range can be too wide. InkReaches
 * then tests a single line by its own height, as LinesApart does for each candidate.
 */
#include "text/paint/shown_lines.h"

#include <algorithm>

namespace wordblit::detail {

std::size_t ShownLines::End(const LineSet& lineSet) const {
  const std::size_t lines = lineSet.lines.size();
  if (first >= lines) return first;
  // Comparing with lines - first, which cannot wrap after the check above, keeps first + count
  // from overflowing.
  return count == kAll || count > lines - first ? lines : first + count;
}

long long ShownLines::Height(const LineSet& lineSet) const {
  const std::size_t end = End(lineSet);
  if (end <= first) return 0;
  return LineY(lineSet, end - 1) + lineSet.lines[end - 1].height +
         lineSet.marginTop + lineSet.marginBottom;
}

namespace {

// a / b rounded down, and up, for b > 0.
long long FloorDiv(long long a, long long b) {
  // Division truncates toward zero, so an inexact negative quotient needs one less: -7 / 2 gives
  // -3, corrected to -4.
  return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}
long long CeilDiv(long long a, long long b) {
  return a / b + (a % b != 0 && a > 0 ? 1 : 0);
}

}  // namespace

bool InkReaches(const LineSet& lineSet, const ShownLines& shown, Rows rows,
                std::size_t i) {
  const long long top = shown.LineY(lineSet, i);
  const long long bottom =
      top + lineSet.marginTop + lineSet.lines[i].height + lineSet.marginBottom;
  return rows.count > 0 && top < rows.top + rows.count && bottom > rows.top;
}

LineRange LinesReaching(const LineSet& lineSet, const ShownLines& shown,
                        Rows rows) {
  const std::size_t end = shown.End(lineSet);
  if (lineSet.step <= 0 || end <= shown.first) return {shown.first, end};
  // Line first + k has its ink's top at k * step, and its bottom at most
  // `reach` below that.
  const long long reach =
      lineSet.marginTop + lineSet.tallest + lineSet.marginBottom;
  const long long first = static_cast<long long>(shown.first);
  const long long lines = static_cast<long long>(lineSet.lines.size());
  const long long begin = first + FloorDiv(rows.top - reach, lineSet.step) + 1;
  const long long stop = first + CeilDiv(rows.top + rows.count, lineSet.step);
  // Clamped while still signed, since a negative begin would turn into a huge std::size_t.
  return {static_cast<std::size_t>(std::clamp(begin, 0LL, lines)),
          static_cast<std::size_t>(std::clamp(stop, 0LL, lines))};
}

bool LinesApart(const LineSet& lineSet, const ShownLines& shown, Rows rows,
                const DrawingMode& mode) {
  const int places = int{mode.left} + int{mode.center} + int{mode.right};
  if (places > 1) return false;
  long long bottom = 0;  // the lowest row drawn so far, plus one
  bool any = false;
  const LineRange range = LinesReaching(lineSet, shown, rows);
  for (std::size_t i = range.begin; i < range.end; ++i) {
    // Lines of zero width are passed over, so they neither count as a meeting nor move `bottom`.
    if (lineSet.lines[i].width == 0 || !InkReaches(lineSet, shown, rows, i)) {
      continue;
    }
    // Whole-layout rows serve here, because only the lines' positions relative to each other
    // matter.
    const long long top = lineSet.LineY(i);
    if (any && top < bottom) return false;
    bottom = std::max(bottom, top + lineSet.lines[i].height);
    any = true;
  }
  return true;
}

}  // namespace wordblit::detail
