// Where a field's text lies, in its own rows and columns before scrolling:
// each paragraph's layout, moved down by the rows of those above it.
#include <algorithm>

#include "text/field/field.h"

using namespace wordblit::detail;

namespace {

// Clamps to 2^30 either way before narrowing, so a point far outside the text stays on its own
// side instead of wrapping round.
int ToInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
}

}  // namespace

// The last paragraph whose top is at or above the row. With tops 0, 20 and 50, row 49 finds 50 as
// the first top beyond it and gives paragraph 1. A row above the text gives 0, one below it the
// last paragraph. The search needs tops in ascending order, as Restack stacks them.
std::size_t WordblitField::ParagraphAt(long long y) const {
  const long long row = y - marginTop_;
  const auto after = std::upper_bound(
      paragraphs_.begin(), paragraphs_.end(), row,
      [](long long r, const Paragraph& p) { return r < p.top; });
  return after == paragraphs_.begin()
             ? 0
             : static_cast<std::size_t>(after - paragraphs_.begin()) - 1;
}

WordblitField::Line WordblitField::LineOf(std::size_t offset) const {
  const std::size_t p = ParagraphOf(offset);
  const Paragraph& para = paragraphs_[p];
  if (para.layout->LineCount() == 0) return {p, 0};
  return {p, para.layout->LineOf(offset - para.first)};
}

WordblitField::Box WordblitField::CaretBox(std::size_t offset) const {
  const Paragraph& p = paragraphs_[ParagraphOf(offset)];
  // A layout without lines has no caret to ask for, so an empty paragraph's caret is built from
  // the margins and the font's height.
  if (p.layout->LineCount() == 0) {
    return {marginLeft_, p.top + marginTop_, 1, fontHeight_};
  }
  const WordblitLayout::CaretBox caret = p.layout->Caret(offset - p.first);
  return {caret.x, p.top + caret.y, 1, caret.h};
}

std::size_t WordblitField::OffsetAt(long long x, long long y) const {
  const Paragraph& p = paragraphs_[ParagraphAt(y)];
  // The layout's own rows include the top margin, so only the paragraph's top comes off here;
  // ParagraphAt takes the margin off for itself.
  return p.first + p.layout->OffsetAt(ToInt(x), ToInt(y - p.top));
}

bool WordblitField::CharAt(long long x, long long y,
                           std::size_t* offset) const {
  const Paragraph& p = paragraphs_[ParagraphAt(y)];
  std::size_t local = 0;
  if (!p.layout->CharAt(ToInt(x), ToInt(y - p.top), &local)) return false;
  *offset = p.first + local;
  return true;
}

std::vector<WordblitField::Box> WordblitField::RangeBoxes(
    std::size_t first, std::size_t last) const {
  std::vector<Box> boxes;
  if (first >= last) return boxes;
  const std::size_t end = ParagraphOf(last);
  std::vector<SDL_Rect> rects;
  for (std::size_t q = ParagraphOf(first); q <= end; ++q) {
    const Paragraph& p = paragraphs_[q];
    const std::size_t a = std::max(first, p.first) - p.first;
    // Cuts the range to this paragraph. For bytes 2 to 9 over paragraphs at 0 (5 bytes) and 6 (4
    // bytes), the parts are 2 to 5 and 0 to 3; the "\n" at 5 gets no box.
    const std::size_t b = std::min(last, p.first + p.bytes) - p.first;
    if (a >= b) continue;
    // The call without an array gives the count, and the next one fills the rectangles.
    rects.resize(
        static_cast<std::size_t>(p.layout->RangeRects(a, b, nullptr, 0)));
    p.layout->RangeRects(a, b, rects.data(), static_cast<int>(rects.size()));
    for (const SDL_Rect& r : rects) {
      boxes.push_back({r.x, p.top + r.y, r.w, r.h});
    }
  }
  return boxes;
}

long long WordblitField::ContentHeight() const {
  const Paragraph& last = paragraphs_.back();
  return last.top + last.Height() + marginTop_ + marginBottom_;
}
