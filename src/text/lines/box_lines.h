// The lines of a text box: its arguments checked and its text laid out as
// the flags and the wrap width say, shared by WordblitBox,
// MeasureWordblitBox, layouts and the cache. Internal to the library; not
// installed.
#ifndef WORDBLIT_TEXT_LINES_BOX_LINES_H
#define WORDBLIT_TEXT_LINES_BOX_LINES_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/lines/line_set.h"
#include "text/unicode/unicode.h"

namespace wordblit::detail {

class StyledGlyphs;

// What a layout's style asks of its lines beyond a text box's arguments
// (see WordblitStyle): the language Unicode's line breaking is told, the
// most lines and rows shown (0: no limit), and rows between lines' tops
// (0: the line skip plus the line spacing).
struct LineRules {
  const char* language = nullptr;
  int maxLines = 0;
  int maxHeight = 0;
  int linePitch = 0;
};

// The distance between the tops of two lines: the font's line skip plus
// lineSpacing, in 64 bits.
long long LineStep(TTF_Font* font, int lineSpacing);

// The refusals that concern neither the destination nor the mode: a null
// font, a negative wrap width, lines less than one row apart (LineStep
// below 1). Each sets SDL's error, naming `caller`, and gives false.
bool BoxArgumentsValid(const char* caller, TTF_Font* font, int wrapWidth,
                       int lineSpacing);

// Where a tab moves the pen to in a text box: every four advances of a
// space from the line's start (at least every pixel).
int TabStopOf(TTF_Font* font, GlyphSet* glyphs);

// The lines of the text as the flags and the wrap width make them, `step`
// rows apart, measured from `glyphs` (the call's glyph set) or, when that is
// null, by SDL_ttf: "\n", "\r\n" and a lone "\r" end lines, a tab moves
// the pen to the next tab stop, and with WB_FIXED_WIDTH and wrapWidth > 0
// the block is wrapWidth wide. Empty text has no lines (a block of 0 x 0).
// With WB_UTF8 the text is sanitised first; the replacements made go to
// *replaced when it is not null. WB_BREAK_UNICODE breaks lines by Unicode's
// rule (see WrapParagraphs; with wrapWidth 0 only paragraphs end lines), the
// lines past the rules' limits are cut (see LimitLines), and
// WB_ALIGN_JUSTIFY with wrapWidth > 0 stretches the wrapped lines (see
// StretchLines).
LineSet LinesOfBox(TTF_Font* font, GlyphSet* glyphs, std::string text,
                   int flags, int wrapWidth, long long step,
                   std::vector<utf8::Replacement>* replaced = nullptr,
                   const LineRules& rules = {});

// LinesOfBox into `lineSet`, made anew but for the room its text and lines
// have: a box laid out into the same LineSet call after call allocates
// nothing once that room suffices, unless it wraps (wrapping takes room of
// its own) or UTF-8 text has bytes to replace.
void LinesOfBoxInto(LineSet& lineSet, TTF_Font* font, GlyphSet* glyphs,
                    std::string_view text, int flags, int wrapWidth,
                    long long step);

// The same for a styled text's glyphs (the text sanitised already), with
// the block grown by the outline and shadow, the lines the styled text's
// line skip plus lineSpacing apart.
LineSet LinesOfStyledBox(TTF_Font* font, const StyledGlyphs& styled,
                         std::string text, int flags, int wrapWidth,
                         int lineSpacing, const LineRules& rules = {});

// True when the lines' block, its size and every line's place fit an int,
// as the calls that report them give them; otherwise false with SDL's
// error set, naming `caller`.
bool BlockSizeFits(const char* caller, const LineSet& lineSet);

}  // namespace wordblit::detail

#endif
