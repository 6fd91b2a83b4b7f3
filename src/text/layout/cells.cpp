// Where a layout's lines and characters lie for an editor: the line of an
// offset or of a row, the character whose cell holds a point, and the
// rectangles of a range's cells. A character's cell runs across from the
// boundary before it to the boundary after it (GetWordblitOffsetAt's
// boundaries) and down its line's rows.
#include <algorithm>

#include "gfx/internal/display_values.h"
#include "text/layout/layout.h"

using namespace wordblit::detail;

std::size_t WordblitLayout::LineOf(std::size_t offset) const {
  return LineOfOffset(ToLaidOut(offset));
}

long long WordblitLayout::LineAt(int y) const {
  const std::size_t lines = lineSet_.lines.size();
  const long long row = static_cast<long long>(y) - lineSet_.marginTop;
  if (lines == 0 || row < 0) return -1;
  const long long i = row / lineSet_.step;
  const long long last = static_cast<long long>(lines) - 1;
  if (i < last) return i;
  const long long bottom =
      lineSet_.LineY(lines - 1) + lineSet_.lines[lines - 1].height;
  return row < bottom ? last : -1;
}

bool WordblitLayout::CharAt(int x, int y, std::size_t* offset) const {
  const long long i = LineAt(y);
  if (i < 0) return false;
  const std::size_t line = static_cast<std::size_t>(i);
  const long long top = LineTop(line);
  if (y >= top + lineSet_.lines[line].height) return false;
  const std::vector<Boundary>& bounds = BoundariesOf(line);
  const long long along = static_cast<long long>(x) - LineX(line);
  // The last boundary at or left of x starts the cell, when the next one
  // lies right of x.
  const auto after =
      std::upper_bound(bounds.begin(), bounds.end(), along,
                       [](long long v, const Boundary& b) { return v < b.x; });
  if (after == bounds.begin() || after == bounds.end()) return false;
  *offset = ToCaller((after - 1)->offset);
  return true;
}

int WordblitLayout::RangeRects(std::size_t first, std::size_t last,
                               SDL_Rect* rects, int maxRects) const {
  if (first >= last || lineSet_.lines.empty()) return 0;
  int count = 0;
  const std::size_t end = LineOf(last - 1);
  for (std::size_t i = LineOf(first); i <= end; ++i) {
    const std::vector<Boundary>& bounds = BoundariesOf(i);
    long long left = 0, right = 0;
    bool any = false;
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
      // The cell of the character between boundaries k and k + 1, in the
      // caller's bytes.
      if (ToCaller(bounds[k].offset) >= last) break;
      if (ToCaller(bounds[k + 1].offset) <= first) continue;
      const long long a = std::min(bounds[k].x, bounds[k + 1].x);
      const long long b = std::max(bounds[k].x, bounds[k + 1].x);
      left = any ? std::min(left, a) : a;
      right = any ? std::max(right, b) : b;
      any = true;
    }
    if (!any || right <= left) continue;
    if (count < maxRects) {
      rects[count] =
          RectAt(static_cast<int>(LineX(i) + left), LineTop(i),
                 static_cast<int>(right - left), lineSet_.lines[i].height);
    }
    ++count;
  }
  return count;
}
