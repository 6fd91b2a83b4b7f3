// The full text printer: text wrapped to a width, left, centred or
// right-aligned lines, line spacing, UTF-8 text, shaded glyphs, transparent
// anti-aliased text without a fringe, and the size of a block before it is
// drawn. It draws as Wordblit does (text/wordblit.h) but for the
// differences below.
#ifndef WORDBLIT_TEXT_WORDBLIT_BOX_H
#define WORDBLIT_TEXT_WORDBLIT_BOX_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <stddef.h>

#include "../util/c_linkage.h"
#include "wordblit.h"

WORDBLIT_BEGIN_C

// Flag bits beside Wordblit's six; Wordblit itself ignores them.
// Glyphs anti-aliased against the background (TTF_Render*_Shaded);
// WB_BLENDED wins when both are set.
#define WB_SHADED 64
// The text is UTF-8 instead of Latin-1.
#define WB_UTF8 128
// The block is exactly wrapWidth wide (wrapWidth > 0).
#define WB_FIXED_WIDTH 256
// The digits 0-9 each advance by the widest digit's advance, centred in
// it, kerned with nothing, so that a number's width depends only on its
// count of digits (where the glyph store draws the font: not for a font in
// the underline or strikethrough style, nor one that is not scalable).
#define WB_TABULAR_DIGITS 512
// Lines break where Unicode's line breaking (UAX #14) allows, as the rules
// below say.
#define WB_BREAK_UNICODE 1024
// Wrapped lines, but a paragraph's last, are stretched to the wrap width at
// their spaces, as the rules below say.
#define WB_ALIGN_JUSTIFY 2048

// How a text becomes lines, these rules taken in this order:
// - UTF-8: with WB_UTF8, each maximal subpart of an ill-formed sequence
//   becomes one U+FFFD (Unicode's recommended practice, as the WHATWG
//   decoder applies it): the longest run of bytes at that point that is the
//   start of some well-formed sequence (a lead byte and continuation bytes
//   in the ranges that lead allows), or else a single byte. So a stray
//   continuation byte, or a sequence cut short, is one U+FFFD; a surrogate
//   ED A0 80 is three, an overlong C0 AF two, and F4 90 80 80 (above
//   U+10FFFF) four. Each code point above U+FFFF and U+FFFE also becomes
//   one U+FFFD (SDL_ttf 2.0 draws 16-bit characters only, and takes U+FFFE
//   for a byte-order mark that swaps the rest of the line). Without WB_UTF8
//   every byte is a Latin-1 character.
// - Paragraphs: "\n", "\r\n" and a lone "\r" end one. A NUL ends what is
//   drawn of its paragraph; the rest, up to the paragraph's end, is
//   dropped. Empty text has no paragraphs: no lines, a block of 0 x 0.
// - Tabs: a tab is no character. It moves the pen to the next tab stop, one
//   every four advances of a space (' ') from the line's start: the first
//   stop past where the measured width of the text before it ends. The text
//   between two tabs is laid out as a line of its own from its stop, with
//   no kerning across a tab. A line with tabs is as wide as its last piece
//   reaches. For wrapping, a tab is part of its word.
// - wrapWidth 0: each paragraph is one line.
// - wrapWidth > 0: only runs of spaces (U+0020) are break opportunities, and
//   a width is what TTF_SizeText / TTF_SizeUTF8 measure of a line as drawn.
//   - A line starts with the paragraph's next word; a paragraph's leading
//     spaces belong to its first word.
//   - Words are added, each with the spaces before it, while the line stays
//     no wider than wrapWidth.
//   - The spaces at a break are dropped, and so are every line's trailing
//     spaces.
//   - A word wider than wrapWidth on its own is broken between characters,
//     at least one a line and never inside a UTF-8 sequence; its rest starts
//     the next line.
//   - An empty paragraph, or one of spaces only, is one empty line.
// - WB_BREAK_UNICODE: lines break where UAX #14 allows, as libunibreak (the
//   library's dependency) finds it, with these differences. Only the
//   paragraph ends above end lines; libunibreak's other mandatory breaks (a
//   vertical tab, a form feed, U+0085, U+2028, U+2029) are allowed breaks.
//   The conditional Japanese starters (class CJ: small kana, the prolonged
//   sound mark U+30FC) are non-starters, as UAX #14's strict breaking takes
//   them, so that like closing punctuation (。、」）) they never start a
//   line; opening brackets never end one. libunibreak 1.1, Debian 12's,
//   follows Unicode 6.2: a character newer than that takes its defaults
//   (most break as letters do). A layout's style may give the language
//   (WordblitStyle.language).
//   - A line starts with the paragraph's next character after the spaces
//     where the line before broke; a paragraph's leading spaces go with its
//     first characters.
//   - A line takes the places where it may break in turn while it stays,
//     as drawn, no wider than wrapWidth (with wrapWidth 0, any width), and
//     ends at the last one before the spaces there, which are dropped.
//   - What lies between two such places, wider than wrapWidth on its own,
//     is broken between characters as a word is above.
//   - A soft hyphen (U+00AD) that ends a line shows a hyphen ('-', as
//     SDL_ttf draws "-"); every other one, and every zero-width space
//     (U+200B, where a line may break), draws nothing and measures nothing,
//     as if it were not there. A paragraph's last line drops its trailing
//     spaces and soft hyphens. A no-break space (U+00A0) never breaks and
//     draws as the font draws it.
// - WB_ALIGN_JUSTIFY (wrapWidth > 0): each line that its paragraph goes on
//   after and that has a run of spaces between two other characters, and
//   no tab, is stretched to wrapWidth. It is drawn in pieces: its words
//   (each run of characters between such runs of spaces; its leading
//   spaces go with its first word), each as a line of its own. The room
//   they leave, wrapWidth less the words' widths, is shared among the
//   spaces between them: each takes room / spaces pixels, rounded down,
//   and the room left over goes a pixel each to the first spaces from the
//   left. Each word starts where the one before ends plus the shares of
//   the spaces between them, so the last ends at wrapWidth, the line's
//   width. Other lines (a paragraph's last, a line without such spaces, one
//   whose words leave no room) are placed as the other alignment flags
//   place them, left by default. Carets and hit tests follow the words;
//   the boundaries between the spaces of a run are spread evenly across
//   the room between its words.
// - Line i is drawn at row i * (TTF_FontLineSkip + lineSpacing).
// - The block is as wide as its widest line, at least 10 pixels; with
//   WB_FIXED_WIDTH exactly wrapWidth, centred and right-aligned lines placed
//   within it. It is (lines - 1) * (line skip + lineSpacing) + the last
//   line's measured height tall.

// Renders `length` bytes at `text` (newlines and NULs included; null with
// length 0 is empty text) as the lines above, fg glyphs over bg.
// - As Wordblit: its two modes, results and ownership; the block's format
//   and palette; the colour key with SDL_RLEACCEL; the fg == bg swap of a
//   transparent background; each alignment flag drawn on its own, left the
//   default.
// - WB_ALIGN_RIGHT: each line's right edge at the block's right edge.
// - WB_TRANSPARENT_BG | WB_BLENDED: a 32-bit block with per-pixel alpha
//   (TTF_RenderText_Blended's masks, SDL_SRCALPHA set). Every pixel is fg,
//   with alpha 0 on the background and the renderer's alpha on the glyphs
//   (the larger where lines overlap), so no background colour fringes the
//   glyphs. Blit mode blends it onto dest; create mode returns it, and its
//   pixels need no lock to be read.
// - WB_SHADED: glyphs shaded against the block's background (after the
//   fg == bg swap).
// - Never prints: a refusal returns null, the reason in SDL_GetError().
// - Empty text: draws nothing, returns null, no error set; in blit mode
//   location's w and h become 0.
// - Blit mode renders only the lines that land inside dest's clip
//   rectangle; the pixels and location are those of the whole block's
//   blit. So a line that SDL_ttf cannot render fails the call only where it
//   shows.
// - Refusals (null, nothing drawn, location untouched): a null font, dest
//   and WB_CREATE_SURFACE that disagree, wrapWidth < 0, TTF_FontLineSkip +
//   lineSpacing < 1, and a null text with a non-zero length or memory
//   running out (WordblitBoxN).
// - SDL cannot make the block (16384 pixels wide or 65536 rows tall, or out
//   of memory) or refuses the blit: null, nothing drawn, and in blit mode
//   location's w and h 0.
// - Draws into dest under its lock where SDL_MUSTLOCK asks for one;
//   otherwise leaves locking to SDL's blit.
// - A call that draws, or measures, leaves SDL_GetError() as it found it.
//   Blit mode returns null whether it drew or failed: call SDL_ClearError()
//   first, and SDL_GetError() is "" after a call that drew (empty text
//   included, whose location is 0 x 0 as a failure's is) and says why after
//   one that failed. location alone does not tell them apart: a block
//   drawn wholly outside dest's clip rectangle also reports 0 x 0.
// C and C++; WordblitBox below takes a std::string.
SDL_Surface* WordblitBoxN(SDL_Surface* dest, TTF_Font* font, const char* text,
                          size_t length, SDL_Rect* location, SDL_Color fg,
                          SDL_Color bg, int flags, int wrapWidth,
                          int lineSpacing);

// Measures without drawing: returns the number of lines WordblitBox would
// draw for the same font, text, flags, wrapWidth and lineSpacing, and
// stores the size of the block it would make in *w and *h (either may be
// null).
// - Also gives the size of a block too large for SDL to make, which
//   WordblitBox refuses.
// - Renders nothing, creates no surface, ignores WB_CREATE_SURFACE.
// - Without WB_UTF8, with wrapWidth 0 and lineSpacing 0, for a text without
//   tabs or carriage returns: the block Wordblit makes.
// - Empty text: 0 lines, 0 x 0.
// - -1, the reason in SDL_GetError() and w and h untouched, for the
//   refusals of WordblitBox that do not concern dest.
// C and C++: `length` bytes at `text`; MeasureWordblitBox below takes a
// std::string.
int MeasureWordblitBoxN(TTF_Font* font, const char* text, size_t length,
                        int flags, int wrapWidth, int lineSpacing, int* w,
                        int* h);

WORDBLIT_END_C

#ifdef __cplusplus

#include <string>

// WordblitBoxN for a std::string.
SDL_Surface* WordblitBox(SDL_Surface* dest, TTF_Font* font,
                         const std::string& text, SDL_Rect* location,
                         SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                         int lineSpacing);

// MeasureWordblitBoxN for a std::string.
int MeasureWordblitBox(TTF_Font* font, const std::string& text, int flags,
                       int wrapWidth, int lineSpacing, int* w, int* h);

#endif

#endif
