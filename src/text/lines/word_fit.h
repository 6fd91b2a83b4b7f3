// Lines put together from their words each measured alone, as a justified
// line draws its words: each glyph of a paragraph is walked once, for its
// word, and a line's size follows from its words' and the spaces' between
// them. Internal to src/text/lines; not installed.
#ifndef WORDBLIT_TEXT_LINES_WORD_FIT_H
#define WORDBLIT_TEXT_LINES_WORD_FIT_H

#include <cstddef>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/lines/justify.h"
#include "text/lines/line_set.h"

namespace wordblit::detail {

// The words of one paragraph after another, each measured alone once it is
// first asked for. A word alone is walked as its line walks it but for
// where the pen starts (see PenWalk): at 0, moved right by its first
// glyph's negative left bearing, where in its line the spaces before it
// and the kerning and tracking of its first glyph place it. So its glyphs
// lie in its line as they lie alone, moved by the difference, and the line
// measures (see LineExtent) as its words and spaces together.
class WordFit {
 public:
  // Starts on a paragraph of `text` whose words lie at [starts[k],
  // ends[k]) for k < count, with only spaces (U+0020) and no tab between
  // them, measured by `measure` from its glyphs (a set's, or a styled
  // text's), whose offsets are the text's own.
  void Start(const Measurer& measure, const char* text,
             const std::size_t* starts, const std::size_t* ends,
             std::size_t count);

  // Where a line from starts[first] ends, as the wrapper's search finds it
  // (see FitPrefixes): the last of the ends from ends[first] on (its index
  // from first) at which the line is no wider than `limit`, into *last,
  // with the size of the line up to it into *size; 0 and *fits false when
  // none is. False, finding nothing, when a glyph cannot be loaded.
  bool LastFitting(std::size_t first, int limit, std::size_t* last, bool* fits,
                   LineSize* size);

  // Puts the words first .. first + count - 1 of line `line`, found by a
  // LastFitting, in *words (see MeasuredWords), each measured alone, when
  // there are several: a line of one word is not stretched.
  void KeepWords(std::size_t first, std::size_t count, std::size_t line,
                 MeasuredWords* words) const;

 private:
  // A word measured alone: its glyphs' extent (left, right and lowest
  // only over glyphs, none when it has none), where the pen stands at its
  // first glyph, and where the walk stands after its last.
  struct Alone {
    bool measured = false, failed = false, any = false;
    int left = 0, right = 0, lowest = 0;
    int firstPen = 0;
    PenState end;
    LineSize size;  // as a line of its own
  };

  template <typename Source>
  bool Fit(Source&& source, std::size_t first, int limit, std::size_t* last,
           bool* fits, LineSize* size);
  template <typename Source>
  const Alone& AloneOf(Source&& source, std::size_t k);
  template <typename Source>
  bool Join(Source&& source, std::size_t k, LineExtent* extent,
            PenState* state);

  Measurer measure_{nullptr, false};
  const char* text_ = nullptr;
  const std::size_t* starts_ = nullptr;
  const std::size_t* ends_ = nullptr;
  LineMeasures measures_{0, 0, 0};
  std::vector<Alone> alone_;
};

}  // namespace wordblit::detail

#endif
