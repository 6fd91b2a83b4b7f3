#include "text/lines/justify.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace wordblit::detail {
namespace {

// A word of a line and the spaces after it, from the line's start.
struct Word {
  std::size_t begin, end, spaces;
};

// The words of line text[0, length) (see StretchLines) into *words; none
// when it holds a tab.
void WordsOf(const char* text, std::size_t length, std::vector<Word>* out) {
  std::vector<Word>& words = *out;
  words.clear();
  if (std::memchr(text, '\t', length) != nullptr) return;
  std::size_t i = 0;
  while (i < length && text[i] == ' ') ++i;  // with the first word
  std::size_t begin = 0;
  while (i < length) {
    while (i < length && text[i] != ' ') ++i;
    const std::size_t end = i;
    while (i < length && text[i] == ' ') ++i;
    words.push_back({begin, end, i - end});
    begin = i;
  }
}

// Stores line i's pieces, or leaves it whole when it cannot be stretched.
// A line's words and pieces, kept from one line to the next.
struct Scratch {
  std::vector<Word> words;
  std::vector<StretchedPiece> pieces;
};

void StretchLine(LineSet& lineSet, TTF_Font* font, std::size_t i, int wrapWidth,
                 Scratch* scratch) {
  LineSet::Line& line = lineSet.lines[i];
  const char* text = lineSet.LineText(i);
  const std::vector<Word>& words = scratch->words;
  WordsOf(text, line.length, &scratch->words);
  if (words.size() < 2) return;
  // The line holds no tab: each word is measured as one piece.
  Measurer measure = lineSet.MeasurerOfLine(font, i);
  measure.tabStop = 0;
  std::vector<StretchedPiece>& pieces = scratch->pieces;
  pieces.clear();
  long long room = wrapWidth;
  long long spaces = 0;
  for (const Word& word : words) {
    const LineSize size =
        measure.Size(text + word.begin, text + word.end, line.height);
    if (!size.known) return;
    pieces.push_back({word.begin, word.end, 0, size});
    room -= size.width;
    spaces += static_cast<long long>(word.spaces);
  }
  if (room < 0) return;
  const long long share = room / spaces;
  long long extra = room % spaces;  // to the first spaces
  long long x = 0;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    pieces[k].x = static_cast<int>(x);
    x += pieces[k].size.width;
    for (std::size_t s = 0; s < words[k].spaces; ++s) {
      x += share + (extra > 0 ? 1 : 0);
      if (extra > 0) --extra;
    }
  }
  line.firstStretched = lineSet.stretched.size();
  line.stretchedCount = pieces.size();
  lineSet.stretched.insert(lineSet.stretched.end(), pieces.begin(),
                           pieces.end());
  line.width = wrapWidth;
  lineSet.width = std::max(lineSet.width, wrapWidth);
}

}  // namespace

void StretchLines(LineSet& lineSet, TTF_Font* font, int wrapWidth) {
  Scratch scratch;
  for (std::size_t i = 0; i < lineSet.lines.size(); ++i) {
    if (!lineSet.lines[i].endsParagraph) {
      StretchLine(lineSet, font, i, wrapWidth, &scratch);
    }
  }
}

}  // namespace wordblit::detail
