#include "text/lines/justify.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/styled/styled.h"

namespace wordblit::detail {
namespace {

// Appends the words of line text[0, length) (see StretchLines) to *pieces,
// each at column 0, not yet measured; returns how many (none when the line
// holds a tab). The spaces after a word run up to the next one's start.
std::size_t AppendWords(const char* text, std::size_t length,
                        std::vector<StretchedPiece>* pieces) {
  if (std::memchr(text, '\t', length) != nullptr) return 0;
  const std::size_t before = pieces->size();
  std::size_t i = 0;
  while (i < length && text[i] == ' ') ++i;  // with the first word
  std::size_t begin = 0;
  while (i < length) {
    while (i < length && text[i] != ' ') ++i;
    pieces->push_back({begin, i, 0, LineSize()});
    while (i < length && text[i] == ' ') ++i;
    begin = i;
  }
  return pieces->size() - before;
}

// Measures each of the words[0, count) of `text` as a line of its own, from
// the glyphs of `source`; false when one cannot be.
template <typename Source>
bool MeasureWords(Source&& source, const char* text, bool utf8, int lastHeight,
                  StretchedPiece* words, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    words[k].size = MeasureLine(source, text + words[k].begin,
                                text + words[k].end, utf8, lastHeight);
    if (!words[k].size.known) return false;
  }
  return true;
}

// The same with what measures line i: its glyphs, or SDL_ttf.
bool MeasureWordsOfLine(const LineSet& lineSet, TTF_Font* font, std::size_t i,
                        StretchedPiece* words, std::size_t count) {
  const LineSet::Line& line = lineSet.lines[i];
  const char* text = lineSet.LineText(i);
  if (lineSet.styled != nullptr) {
    return MeasureWords(StyledSource(*lineSet.styled, text, line.source), text,
                        lineSet.utf8, line.height, words, count);
  }
  if (lineSet.glyphs != nullptr) {
    return MeasureWords(OneSet{*lineSet.glyphs, lineSet.tabular, lineSet.hides},
                        text, lineSet.utf8, line.height, words, count);
  }
  // The line holds no tab: each word is measured as one piece.
  Measurer measure = lineSet.MeasurerOfLine(font, i);
  measure.tabStop = 0;
  for (std::size_t k = 0; k < count; ++k) {
    words[k].size =
        measure.Size(text + words[k].begin, text + words[k].end, line.height);
    if (!words[k].size.known) return false;
  }
  return true;
}

// Stretches line i, whose words are the pieces from `first` to its end,
// measured, or leaves it whole (its words dropped) when it cannot be.
void StretchLine(LineSet& lineSet, std::size_t i, int wrapWidth,
                 std::size_t first) {
  LineSet::Line& line = lineSet.lines[i];
  std::vector<StretchedPiece>& stretched = lineSet.stretched;
  StretchedPiece* words = stretched.data() + first;
  const std::size_t count = stretched.size() - first;
  const auto spacesAfter = [&](std::size_t k) {
    return (k + 1 < count ? words[k + 1].begin : line.length) - words[k].end;
  };
  long long room = wrapWidth;
  long long spaces = 0;
  for (std::size_t k = 0; k < count; ++k) {
    room -= words[k].size.width;
    spaces += static_cast<long long>(spacesAfter(k));
  }
  if (room < 0) {
    stretched.resize(first);
    return;
  }
  const long long share = room / spaces;
  long long extra = room % spaces;  // to the first spaces
  long long x = 0;
  for (std::size_t k = 0; k < count; ++k) {
    words[k].x = static_cast<int>(x);
    x += words[k].size.width;
    for (std::size_t s = spacesAfter(k); s > 0; --s) {
      x += share + (extra > 0 ? 1 : 0);
      if (extra > 0) --extra;
    }
  }
  line.firstStretched = first;
  line.stretchedCount = count;
  line.width = wrapWidth;
  lineSet.width = std::max(lineSet.width, wrapWidth);
}

// Appends the words of line i, measured, to the lines' pieces, taken from
// `known` (when not null) or measured here; false, appending nothing, when
// it has fewer than two or one cannot be measured.
bool AppendMeasuredWords(LineSet& lineSet, TTF_Font* font, std::size_t i,
                         const MeasuredWords* measured,
                         const MeasuredWords::Line* known) {
  std::vector<StretchedPiece>& stretched = lineSet.stretched;
  const std::size_t first = stretched.size();
  if (known != nullptr) {
    const StretchedPiece* from = measured->pieces.data() + known->first;
    stretched.insert(stretched.end(), from, from + known->count);
    return true;
  }
  const std::size_t count =
      AppendWords(lineSet.LineText(i), lineSet.lines[i].length, &stretched);
  if (count < 2 ||
      !MeasureWordsOfLine(lineSet, font, i, stretched.data() + first, count)) {
    stretched.resize(first);
    return false;
  }
  return true;
}

}  // namespace

void StretchLines(LineSet& lineSet, TTF_Font* font, int wrapWidth,
                  const MeasuredWords* measured) {
  if (measured != nullptr) lineSet.stretched.reserve(measured->pieces.size());
  std::size_t next = 0;  // the next of the measured lines
  for (std::size_t i = 0; i < lineSet.lines.size(); ++i) {
    if (lineSet.lines[i].endsParagraph) continue;
    const MeasuredWords::Line* known = nullptr;
    if (measured != nullptr) {
      while (next < measured->lines.size() && measured->lines[next].line < i) {
        ++next;
      }
      if (next < measured->lines.size() && measured->lines[next].line == i) {
        known = &measured->lines[next];
      }
    }
    const std::size_t first = lineSet.stretched.size();
    if (AppendMeasuredWords(lineSet, font, i, measured, known)) {
      StretchLine(lineSet, i, wrapWidth, first);
    }
  }
}

}  // namespace wordblit::detail
