// Text wrapped to a width. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_LINES_LINE_BREAKER_H
#define WORDBLIT_TEXT_LINES_LINE_BREAKER_H

#include <cstddef>
#include <string>

#include "text/lines/justify.h"
#include "text/lines/line_set.h"

namespace wordblit::detail {

// Lays `text` (already sanitised when it is UTF-8) out in lines no wider
// than wrapWidth (> 0) where the text allows, by the rule WordblitBox
// documents: paragraphs at "\n" (and "\r\n" and "\r" with
// `carriageReturns`; see FindParagraphEnd), each cut at its first NUL;
// breaks only at
// runs of spaces, which are dropped at a break and at the end of a line; a
// word wider than wrapWidth alone broken between characters, at least one a
// line. Every line is measured as drawn.
//
// The width of a growing line never shrinks, so a line ends at the last
// break before its first character that makes it too wide. With the glyph
// store, one walk over a line's glyphs measures every prefix of it on the
// way to that character. Without it, the characters' advances give each
// line's likely end, and SDL_ttf's own measurements then settle it (one
// that fits and one that does not decide where a line ends).

// With `rules.unicode` the breaks are instead those Unicode's rule allows
// (see BreakOpportunities, with rules.language): a line ends before the
// spaces at the last of them that keeps it no wider than wrapWidth as
// drawn, a soft hyphen it ends with showing a hyphen (see LineCharacters,
// with measure.hides); a paragraph's last line drops its trailing spaces
// and soft hyphens. Every line that its paragraph goes on after is marked
// so (LineSet::Line::endsParagraph).
// With `enough` > 0, wrapping stops once that many lines are laid out (a
// limit's lines tell all a limit needs), LineSet::more saying whether text
// was left.
// The lines of a paragraph broken by Unicode's rule and measured from the
// glyph set are kept for the program (see KeptLines): the same paragraph
// wrapped again at the same width with the same set takes them as they
// were, neither broken nor measured anew.
struct WrapRules {
  bool unicode = false;
  const char* language = nullptr;
  std::size_t enough = 0;
};

// With `words` (not null), lines of the default rule measured from glyphs
// are put together from their words measured alone, and those of the lines
// that have several go to *words, as StretchLines measures them.
LineSet WrapParagraphs(std::string text, const Measurer& measure, int wrapWidth,
                       long long step, bool carriageReturns = false,
                       const WrapRules& rules = {},
                       MeasuredWords* words = nullptr);

}  // namespace wordblit::detail

#endif
