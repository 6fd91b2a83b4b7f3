// Where a field's caret goes: characters and words across its paragraphs
// (the "\n" between two is one character, and lies between words), a
// line's start and end, and the lines above and below.
#include <algorithm>

#include "text/field/field.h"

using namespace wordblit::detail;

namespace {

// Tells whether a word begins at the paragraph's first byte, which the word moves check apart from
// the layout's own search. The length is tested first, as an empty layout has no character to ask
// about.
bool StartsWord(const WordblitLayout& layout) {
  if (layout.Length() == 0) return false;
  const CharKind kind = layout.KindAt(0);
  return kind == CharKind::kWord || kind == CharKind::kPunctuation;
}

}  // namespace

// The last paragraph starting at or before the offset. With starts 0 and 6, offset 5, the "\n",
// belongs to paragraph 0 and offset 6 to paragraph 1. The first paragraph must start at 0, or the
// subtraction would wrap.
std::size_t WordblitField::ParagraphOf(std::size_t offset) const {
  const auto after = std::upper_bound(
      paragraphs_.begin(), paragraphs_.end(), offset,
      [](std::size_t o, const Paragraph& p) { return o < p.first; });
  return static_cast<std::size_t>(after - paragraphs_.begin()) - 1;
}

std::size_t WordblitField::CharStart(std::size_t offset) const {
  const Paragraph& p = paragraphs_[ParagraphOf(offset)];
  const std::size_t local = offset - p.first;
  // A "\n" or the text's end is already a boundary, and the layout holds no character there.
  return local >= p.bytes ? offset : p.first + p.layout->CharStart(local);
}

std::size_t WordblitField::NextChar(std::size_t offset) const {
  const Paragraph& p = paragraphs_[ParagraphOf(offset)];
  const std::size_t local = offset - p.first;
  if (local < p.bytes) return p.first + p.layout->NextChar(local);
  // At a paragraph's end the step is over the one-byte "\n"; at the text's end the offset stays.
  return std::min(text_.size(), offset + 1);
}

std::size_t WordblitField::PrevChar(std::size_t offset) const {
  if (offset == 0) return 0;
  const Paragraph& p = paragraphs_[ParagraphOf(offset)];
  const std::size_t local = offset - p.first;
  // From a paragraph's start, one byte back is the end of the paragraph above.
  return local > 0 ? p.first + p.layout->PrevChar(local) : offset - 1;
}

std::size_t WordblitField::NextWord(std::size_t offset) const {
  std::size_t q = ParagraphOf(offset);
  const Paragraph& p = paragraphs_[q];
  if (offset - p.first < p.bytes) {
    const std::size_t next = p.layout->NextWord(offset - p.first);
    // A result at the paragraph's end is not taken as a word, so the search goes on below.
    if (next < p.bytes) return p.first + next;
  }
  for (++q; q < paragraphs_.size(); ++q) {
    const Paragraph& later = paragraphs_[q];
    // Asked before NextWord(0), which would otherwise pass over a word at the paragraph's start.
    if (StartsWord(*later.layout)) return later.first;
    const std::size_t next = later.layout->NextWord(0);
    if (next < later.bytes) return later.first + next;
  }
  return text_.size();
}

std::size_t WordblitField::PrevWord(std::size_t offset) const {
  std::size_t q = ParagraphOf(offset);
  for (std::size_t local = offset - paragraphs_[q].first;; --q) {
    const Paragraph& p = paragraphs_[q];
    if (local > 0) {
      const std::size_t before = p.layout->PrevWord(local);
      // A result of 0 may be a word at the start or merely where the search stopped; StartsWord
      // decides, and if it is no word the walk goes on from the end of the paragraph above.
      if (before > 0 || StartsWord(*p.layout)) return p.first + before;
    }
    if (q == 0) return 0;
    local = paragraphs_[q - 1].bytes;
  }
}

// The layout answers in the paragraph's own offsets, which are then moved by its start to the
// field's.
void WordblitField::RunAround(std::size_t offset, std::size_t* first,
                              std::size_t* last) const {
  const Paragraph& p = paragraphs_[ParagraphOf(offset)];
  p.layout->RunAround(std::min(offset - p.first, p.bytes), first, last);
  *first += p.first;
  *last += p.first;
}

std::size_t WordblitField::LineStart(std::size_t offset) const {
  const Paragraph& p = paragraphs_[ParagraphOf(offset)];
  if (p.layout->LineCount() == 0) return p.first;
  return p.first + p.layout->Line(p.layout->LineOf(offset - p.first)).first;
}

std::size_t WordblitField::LineEnd(std::size_t offset) const {
  const Paragraph& p = paragraphs_[ParagraphOf(offset)];
  const std::size_t lines = p.layout->LineCount();
  if (lines == 0) return p.first;
  const std::size_t i = p.layout->LineOf(offset - p.first);
  // The last line's end comes from the paragraph's byte count, so it lies just before the "\n" or
  // at the text's end.
  if (i + 1 == lines) return p.first + p.bytes;
  const WordblitLine line = p.layout->Line(i);
  return p.first + line.first + line.bytes;
}

// Moves one line up or down to the offset nearest column x, crossing into the neighbouring
// paragraph's last or first line. Up from the first line gives 0, down from the last the text's
// end. Key passes the same x for repeated moves, so a short line on the way does not lose the
// column.
std::size_t WordblitField::LineAway(std::size_t offset, long long x,
                                    int direction) const {
  const Line at = LineOf(offset);
  std::size_t p = at.paragraph, line = at.line;
  if (direction < 0) {
    if (line == 0 && p == 0) return 0;
    if (line > 0) {
      --line;
    } else {
      --p;
      line = paragraphs_[p].Lines() - 1;
    }
  } else {
    if (line + 1 >= paragraphs_[p].Lines() && p + 1 == paragraphs_.size()) {
      return text_.size();
    }
    if (line + 1 < paragraphs_[p].Lines()) {
      ++line;
    } else {
      ++p;
      line = 0;
    }
  }
  const Paragraph& to = paragraphs_[p];
  if (to.layout->LineCount() == 0) return to.first;
  const int along = static_cast<int>(std::clamp<long long>(x, -32768, 32767));
  // The target line's own y steers OffsetAt to that line.
  return to.first + to.layout->OffsetAt(along, to.layout->Line(line).y);
}
