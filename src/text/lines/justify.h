// Justified lines: a paragraph's wrapped lines stretched to the wrap width
// at their spaces. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_LINES_JUSTIFY_H
#define WORDBLIT_TEXT_LINES_JUSTIFY_H

#include <SDL_ttf.h>

#include <cstddef>
#include <vector>

#include "text/lines/line_set.h"

namespace wordblit::detail {

// The words of wrapped lines, measured on the way (see WordFit): a line's
// words are `count` pieces of `pieces` from `first`, each at column 0.
// Lines not named were not.
struct MeasuredWords {
  struct Line {
    std::size_t line, first, count;
  };
  std::vector<Line> lines;  // by line, increasing
  std::vector<StretchedPiece> pieces;
};

// Stretches to `wrapWidth` every line that its paragraph goes on after,
// holds a run of spaces (U+0020) between two other characters, and no tab:
// it is drawn in pieces, its words (each run of characters between such
// runs of spaces, the line's leading spaces going with its first word), each
// as a line of its own. The room the words leave, wrapWidth less their
// widths, is shared among the spaces between them: each space takes the
// room divided by their number, rounded down, and the pixels left over go
// one each to the first spaces from the left. A word starts where the one
// before it ends plus the shares of the spaces between them, so the last
// ends at wrapWidth. A line whose words leave less room than nothing is
// left as it is. Stretched lines are wrapWidth wide. The words of the lines
// `measured` names (when not null) are taken as they were measured.
void StretchLines(LineSet& lineSet, TTF_Font* font, int wrapWidth,
                  const MeasuredWords* measured = nullptr);

}  // namespace wordblit::detail

#endif
