// Justified lines: a paragraph's wrapped lines stretched to the wrap width
// at their spaces. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_LINES_JUSTIFY_H
#define WORDBLIT_TEXT_LINES_JUSTIFY_H

#include <SDL_ttf.h>

#include "text/lines/line_set.h"

namespace wordblit::detail {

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
// left as it is. Stretched lines are wrapWidth wide.
void StretchLines(LineSet& lineSet, TTF_Font* font, int wrapWidth);

}  // namespace wordblit::detail

#endif
