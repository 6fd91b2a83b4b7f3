#include "text/paint/shown_lines.h"

#include <algorithm>

namespace wordblit::detail {

std::size_t ShownLines::End(const LineSet& lineSet) const {
  const std::size_t lines = lineSet.lines.size();
  if (first >= lines) return first;
  return count == kAll || count > lines - first ? lines : first + count;
}

long long ShownLines::Height(const LineSet& lineSet) const {
  const std::size_t end = End(lineSet);
  if (end <= first) return 0;
  return LineY(lineSet, end - 1) + lineSet.lines[end - 1].height +
         lineSet.marginTop + lineSet.marginBottom;
}

bool LinesApart(const LineSet& lineSet, const ShownLines& shown,
                const DrawingMode& mode) {
  const int places = int{mode.left} + int{mode.center} + int{mode.right};
  if (places > 1) return false;
  long long bottom = 0;  // the lowest row drawn so far, plus one
  bool any = false;
  const std::size_t end = shown.End(lineSet);
  for (std::size_t i = shown.first; i < end; ++i) {
    if (lineSet.lines[i].width == 0) continue;
    const long long top = lineSet.LineY(i);
    if (any && top < bottom) return false;
    bottom = std::max(bottom, top + lineSet.lines[i].height);
    any = true;
  }
  return true;
}

}  // namespace wordblit::detail
