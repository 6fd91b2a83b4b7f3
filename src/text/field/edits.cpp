// A field's text edited: bytes replaced, the paragraphs they touch laid out
// again and those after them moved, and the rows that changed marked for
// the next draw.
#include <algorithm>
#include <limits>
#include <utility>

#include "text/field/field.h"
#include "util/internal/error.h"

using namespace wordblit::detail;

namespace {

constexpr long long kFar = std::numeric_limits<int>::max();

bool SameLine(const WordblitLayout& a, const WordblitLayout& b, std::size_t i) {
  if (i >= a.LineCount() || i >= b.LineCount()) return false;
  const WordblitLine x = a.Line(i), y = b.Line(i);
  return x.first == y.first && x.bytes == y.bytes && x.x == y.x;
}

}  // namespace

bool WordblitField::Replace(const char* caller, std::size_t first,
                            std::size_t last, const std::string& given) {
  const std::string with = StoredText(given, Single());
  const std::size_t length = text_.size() - (last - first) + with.size();
  if (length > maxBytes_) {
    SetError("%s: %zu bytes would make the text %zu bytes, past its %zu",
             caller, with.size(), length, maxBytes_);
    return false;
  }
  std::string text = text_;
  text.replace(first, last - first, with);
  const std::size_t p0 = ParagraphOf(first), p1 = ParagraphOf(last);
  const std::size_t from = paragraphs_[p0].first;
  const std::size_t to = paragraphs_[p1].first + paragraphs_[p1].bytes +
                         with.size() - (last - first);
  std::vector<Paragraph> made;
  if (!Split(caller, text, from, to, &made)) return false;

  // The rows that change: from the line of the edit, or the one above it
  // when a word moved up there; from the edit's place when the line above
  // kept its words, less a font's height for ink reaching left of a cell
  // (kerning, italics). Its place is the same before and after (the bytes
  // before it are): taken where it is a line's end when the edit is at one,
  // which needs no measuring.
  const WordblitLayout& before = *paragraphs_[p0].layout;
  const WordblitLayout& after = *made[0].layout;
  const bool lines = before.LineCount() > 0;
  std::size_t line = lines ? before.LineOf(first - from) : 0;
  long long x = 0;
  if (line > 0 && !SameLine(before, after, line - 1)) {
    --line;
  } else {
    const WordblitLayout& ends = last > first ? after : before;
    x = std::max(0, ends.Caret(first - from).x - fontHeight_);
  }
  long long oldRows = 0, newRows = 0;
  for (std::size_t p = p0; p <= p1; ++p) oldRows += paragraphs_[p].Height();
  for (const Paragraph& p : made) newRows += p.Height();
  const Paragraph& top = paragraphs_[p0];
  const Paragraph& end = paragraphs_[p1];
  const bool moved = oldRows != newRows || made.size() != p1 - p0 + 1;
  MarkEdited(
      top.top + static_cast<long long>(line) * top.step, x,
      moved ? kFar : end.top + end.Height() + marginTop_ + marginBottom_);

  text_.swap(text);
  paragraphs_.reserve(paragraphs_.size() + made.size());
  paragraphs_.erase(paragraphs_.begin() + static_cast<long>(p0),
                    paragraphs_.begin() + static_cast<long>(p1) + 1);
  paragraphs_.insert(paragraphs_.begin() + static_cast<long>(p0),
                     std::make_move_iterator(made.begin()),
                     std::make_move_iterator(made.end()));
  Restack(p0);
  Select(first + with.size(), first + with.size());
  return true;
}

void WordblitField::MarkEdited(long long top, long long x, long long bottom) {
  // An outline or shadow reaches further left.
  const long long left = std::max(0LL, x - marginLeft_);
  edited_ = Union(edited_, {left, top, kFar, bottom - top});
}

bool WordblitField::InsertAtCaret(const char* caller,
                                  const std::string& given) {
  return Replace(caller, std::min(caret_, anchor_), std::max(caret_, anchor_),
                 given);
}

bool WordblitField::RemoveTo(const char* caller, std::size_t to) {
  std::size_t first = std::min(caret_, anchor_);
  std::size_t last = std::max(caret_, anchor_);
  if (first == last) {
    first = std::min(caret_, to);
    last = std::max(caret_, to);
  }
  if (first == last) return true;
  return Replace(caller, first, last, std::string());
}

void WordblitField::Select(std::size_t caret, std::size_t anchor, bool keepX) {
  caret_ = caret;
  anchor_ = anchor;
  if (!keepX) keptX_ = -1;
  ScrollToCaret();
}
