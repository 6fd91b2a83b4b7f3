// A layout's character boundaries, and what is found with them: the
// offset at a point (the hit test) and the caret at an offset.
#include <algorithm>
#include <string>

#include "gfx/internal/display_values.h"
#include "text/glyphs/glyphs.h"
#include "text/layout/layout.h"
#include "text/lines/lines.h"
#include "text/styled/styled.h"

namespace wordblit::detail {
namespace {

// Calls add(after, width) for each character of the piece in turn: where
// it ends, and SDL_ttf's width of the piece up to there. The glyphs'
// metrics give every prefix's width; so does SDL_ttf itself, one prefix at
// a time, when the store is off.
template <typename Add>
void ForEachCharacterEnd(const Measurer& measure, const LinePiece& piece,
                         int height, Add&& add) {
  if (measure.styled != nullptr) {
    ForEachPrefixWidth(
        StyledSource(*measure.styled, measure.base, measure.baseOffset),
        piece.begin, piece.end, measure.utf8, add);
    return;
  }
  if (measure.glyphs != nullptr) {
    ForEachPrefixWidth(OneSet{*measure.glyphs, measure.tabular, measure.hides},
                       piece.begin, piece.end, measure.utf8, add);
    return;
  }
  Measurer one = measure;
  one.tabStop = 0;
  for (const char* at = piece.begin; at < piece.end;) {
    at += measure.utf8 ? utf8::SequenceLength(static_cast<unsigned char>(*at))
                       : 1;
    add(at, one.Size(piece.begin, at, height).width);
  }
}

}  // namespace
}  // namespace wordblit::detail

using namespace wordblit::detail;

std::size_t WordblitLayout::EndingSpacesOf(std::size_t i) const {
  if (IsCut(i)) return 0;
  const LineSet::Line& line = lineSet_.lines[i];
  // Spaces are single bytes in the caller's text and the text laid out
  // alike.
  const std::size_t from = ToCaller(line.source + line.length);
  std::size_t end = from;
  while (end < text_.size() && text_[end] == ' ') ++end;
  if (end < text_.size() && text_[end] != '\n' && text_[end] != '\r' &&
      text_[end] != '\0') {
    return 0;  // where a wrapped line breaks
  }
  return end - from;
}

void WordblitLayout::AddBoundariesBetween(std::size_t from, std::size_t to,
                                          int x,
                                          std::vector<Boundary>* found) const {
  // Between two pieces lie a tab, or a justified line's spaces: those
  // spread evenly across the room, from the last boundary to the next
  // piece.
  const int left = found->back().x;
  const std::size_t count = to - from;
  for (std::size_t k = 1; k < count; ++k) {
    found->push_back(
        {from + k, left + static_cast<int>(static_cast<long long>(x - left) *
                                           static_cast<long long>(k) /
                                           static_cast<long long>(count))});
  }
  found->push_back({to, x});
}

const std::vector<WordblitLayout::Boundary>& WordblitLayout::BoundariesOf(
    std::size_t i) const {
  std::vector<Boundary>& found = boundaries_[i];
  if (!found.empty()) return found;
  const LineSet::Line& line = lineSet_.lines[i];
  const QueryGlyphs query = GlyphsForQuery();
  Measurer measure = MeasurerOfLine(query, i);
  // The line's bytes, and the spaces that end its paragraph, measured as
  // if they were drawn after it.
  std::string withSpaces;
  const char* text = lineSet_.LineText(i);
  const std::size_t spaces = EndingSpacesOf(i);
  if (spaces > 0) {
    withSpaces.assign(text, line.length);
    withSpaces.append(spaces, ' ');
    text = withSpaces.c_str();
    measure = measure.At(text, line.source);
  }
  const auto offsetOf = [&](const char* at) {
    return line.source + static_cast<std::size_t>(at - text);
  };
  found.reserve(line.length + spaces + 1);
  found.push_back({line.source, 0});
  const char* previousEnd = text;
  const auto addPiece = [&](const LinePiece& piece) {
    if (piece.begin != text) {
      AddBoundariesBetween(offsetOf(previousEnd), offsetOf(piece.begin),
                           piece.x, &found);
    }
    ForEachCharacterEnd(measure, piece, line.height,
                        [&](const char* after, int width) {
                          found.push_back({offsetOf(after), piece.x + width});
                        });
    previousEnd = piece.end;
  };
  const char* const end = text + line.length + spaces;
  // A line without tabs that is not justified is one piece from its start,
  // which needs no measuring of its own.
  if (measure.stretchedCount == 0 && std::find(text, end, '\t') == end) {
    addPiece(LinePiece{text, end, 0, {}});
  } else {
    measure.ForEachPiece(text, end, line.height, addPiece);
  }
  if (IsCut(i)) {
    // The ellipsis stands for the rest of the text: one boundary after it.
    const int end = found.back().x;
    while (found.back().offset > lineSet_.cutAt) found.pop_back();
    found.push_back({ToLaidOut(length_), end});
  }
  return found;
}

std::size_t WordblitLayout::OffsetAt(int x, int y) const {
  if (lineSet_.lines.empty()) return 0;
  const long long row = std::max(0, y - lineSet_.marginTop);

  const std::size_t i = static_cast<std::size_t>(std::min<long long>(
      static_cast<long long>(lineSet_.lines.size()) - 1, row / lineSet_.step));
  const std::vector<Boundary>& bounds = BoundariesOf(i);
  const long long along = static_cast<long long>(x) - LineX(i);
  const auto after =
      std::lower_bound(bounds.begin(), bounds.end(), along,
                       [](const Boundary& b, long long v) { return b.x < v; });
  auto nearest = after;
  if (after == bounds.end()) {
    nearest = after - 1;
  } else if (after != bounds.begin()) {
    // The earlier boundary on a tie.
    const auto before = after - 1;
    if (along - before->x <= after->x - along) nearest = before;
  }
  // Of boundaries at one x (a space that widens nothing), the first.
  while (nearest != bounds.begin() && (nearest - 1)->x == nearest->x) {
    --nearest;
  }
  return ToCaller(nearest->offset);
}

WordblitLayout::CaretBox WordblitLayout::Caret(std::size_t offset) const {
  if (lineSet_.lines.empty()) return {0, 0, TTF_FontHeight(font_)};
  std::size_t at = ToLaidOut(offset);
  const std::size_t i = LineOfOffset(at);
  const LineSet::Line& line = lineSet_.lines[i];
  // At the end of a line that no spaces follow, the caret is after all its
  // characters: its width, whose boundaries need not be found for that
  // (a field typed into at its end asks only this).
  if (at >= line.source + line.length && boundaries_[i].empty() &&
      EndingSpacesOf(i) == 0) {
    return {LineX(i) + line.width, LineTop(i), line.height};
  }
  const std::vector<Boundary>& bounds = BoundariesOf(i);
  at = std::clamp(at, line.source, bounds.back().offset);
  if (IsCut(i) && at > lineSet_.cutAt) {
    return {LineX(i) + bounds.back().x, LineTop(i), line.height};
  }
  if (lineSet_.utf8 && at < line.source + line.length) {
    const char* text = lineSet_.LineText(i);
    while (at > line.source &&
           (static_cast<unsigned char>(text[at - line.source]) & 0xC0) ==
               0x80) {
      --at;
    }
  }
  const auto found = std::lower_bound(
      bounds.begin(), bounds.end(), at,
      [](const Boundary& b, std::size_t v) { return b.offset < v; });
  const int x = found != bounds.end() ? found->x : bounds.back().x;
  return {LineX(i) + x, LineTop(i), line.height};
}
