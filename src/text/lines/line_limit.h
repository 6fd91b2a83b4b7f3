// Lines cut to a limit, the last line shown ending in an ellipsis.
// Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_LINES_LINE_LIMIT_H
#define WORDBLIT_TEXT_LINES_LINE_LIMIT_H

#include <SDL_ttf.h>

#include <string>

#include "text/lines/line_set.h"

namespace wordblit::detail {

// How many lines a text may show: at most maxLines, and only the lines
// whose block, grown by `margins` rows, is at most maxHeight rows tall (at
// least one). 0: no limit.
struct LineLimit {
  int maxLines = 0;
  int maxHeight = 0;
  int margins = 0;
};

// The ellipsis for a font: U+2026 when the text is UTF-8 and the font
// provides it, else three full stops.
std::string EllipsisFor(TTF_Font* font, bool utf8);

// Cuts the lines past the limit. The last line kept then ends in the
// ellipsis: its characters are dropped from its end, one at a time, until
// what is left of them, without the spaces it then ends with, followed by
// the ellipsis measures no wider than wrapWidth (any width when wrapWidth
// is 0), down to the ellipsis alone. The line is measured anew, ends its
// paragraph, and lineSet.cutAt says where the text shown before the
// ellipsis ends. Nothing changes when every line fits.
void LimitLines(LineSet& lineSet, TTF_Font* font, int wrapWidth,
                const LineLimit& limit);

}  // namespace wordblit::detail

#endif
