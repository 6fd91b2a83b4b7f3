// Text laid out once and drawn many times: pages of a long speech, a
// scrolled window onto a log, a sentence revealed letter by letter, the
// caret of a text field and the character under the mouse.
//
// - A layout is what WordblitBox lays out for the same font, text, flags,
//   wrap width and line spacing (text/wordblit_box.h): the same lines, the
//   same block size, and the same pixels when drawn whole in the same
//   colours. The colours are chosen at each draw, so one layout may be
//   drawn in several (a menu item highlighted).
// - Offsets are byte offsets into the text as the caller gave it, also
//   under WB_UTF8, where invalid bytes are drawn as U+FFFD: they still
//   count the caller's bytes.
// - Coordinates are the pixels of the layout's whole block. A drawn view's
//   block starts GetWordblitViewTop rows down it: lines, carets and
//   rectangles less that many rows are where they lie in the view's block.
// - The layout copies the text (the caller's buffer may go) and keeps the
//   font: keep the font open, and its style, outline, hinting and kerning as
//   they were when the layout was made, for as long as the layout is used.
//   DrawWordblitLayout refuses a layout whose font has changed.
// - Single-threaded, like SDL 1.2.
#ifndef WORDBLIT_TEXT_WORDBLIT_LAYOUT_H
#define WORDBLIT_TEXT_WORDBLIT_LAYOUT_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <stddef.h>

#include "../util/c_linkage.h"
#include "wordblit_box.h"

WORDBLIT_BEGIN_C

typedef struct WordblitLayout WordblitLayout;  // opaque, caller-owned

// One line of a layout.
typedef struct WordblitLine {
  size_t first, bytes;  // its characters: offset and length in the text
                        // (the breaking spaces and line end after it not
                        // included)
  int x, y, w, h;       // where it sits in the block (the first of its
                        // places: left, else centred, else right) and its
                        // size as SDL_ttf measures its characters (the
                        // spaces after it not included); y less
                        // GetWordblitViewTop is its row in a view's block
} WordblitLine;

// What DrawWordblitLayout draws of a layout.
typedef struct WordblitView {
  int firstLine, lineCount;  // the lines whose rows are drawn (with the ink
                             // of lines above and below that reaches into
                             // them); lineCount -1: to the end
  size_t reveal;  // characters starting at or after this offset are not
                  // drawn, those starting before it are (under WB_UTF8, a
                  // U+FFFD drawn for several bytes starts at the first,
                  // so a reveal inside them draws it); SIZE_MAX: all are
  Uint8 fade;     // 0: drawn fully; 255: nothing of the text is drawn;
                  // between, the text fades (see DrawWordblitLayout)
} WordblitView;

// Returns a new layout of `length` bytes at `text`, laid out as WordblitBox
// lays it out for the same arguments; the caller frees it with
// FreeWordblitLayout.
// - Newlines and NULs are part of the text; null with length 0 is empty
//   text, which gives a layout of 0 lines, 0 x 0.
// - WB_CREATE_SURFACE is ignored.
// - Null, the reason in SDL_GetError(): WordblitBox's refusals that do not
//   concern dest (null font, wrapWidth < 0, lines less than one row apart),
//   a null text with a length, memory running out.
WordblitLayout* CreateWordblitLayoutN(TTF_Font* font, const char* text,
                                      size_t length, int flags, int wrapWidth,
                                      int lineSpacing);

// Frees the layout. Null is fine.
void FreeWordblitLayout(WordblitLayout* layout);

// Returns the number of lines and stores the block's width and height in *w
// and *h (either may be null); -1, the reason in SDL_GetError() and nothing
// stored, for a null layout.
int GetWordblitLayoutSize(const WordblitLayout* layout, int* w, int* h);

// Stores line `index` (from 0) in *line and returns 0; -1, the reason in
// SDL_GetError(), for a null layout or line or an index out of range.
int GetWordblitLine(const WordblitLayout* layout, int index,
                    WordblitLine* line);

// Returns where the text shown ends, as an offset into the text: the bytes
// shown before the ellipsis of a layout whose lines were cut at a limit
// (WordblitStyle.maxLines, .maxHeight), the whole text's length when none
// were, so that a caller can show the rest elsewhere (on hover). 0, the
// reason in SDL_GetError(), for a null layout.
size_t GetWordblitTextShown(const WordblitLayout* layout);

// The hit test: returns the offset of the character boundary nearest to
// (x, y), in block coordinates.
// - The line is the one whose band of rows holds y: line i's band runs from
//   its top to the next line's top; above the first line is the first
//   line's, below the last the last's.
// - The boundary is the nearest to x of that line's boundaries, the earlier
//   one on a tie (and of boundaries at one x, the first).
// - A line's boundaries lie between its characters, at both its ends, and
//   after each of the spaces that end its paragraph: those after its last
//   character and before a line end, a NUL or the end of the text (not
//   those where a wrapped line breaks).
// - A boundary's x is the line's x plus the width SDL_ttf gives the line's
//   characters, and those spaces, before it (0 for none; after a tab, the
//   tab's stop): the spaces' boundaries lie right of the line's w.
// - 0 for a layout without lines; 0, the reason in SDL_GetError(), for a
//   null layout.
size_t GetWordblitOffsetAt(const WordblitLayout* layout, int x, int y);

// Stores in *caret the rectangle of the boundary at `offset` (see
// GetWordblitOffsetAt), 1 pixel wide and as tall as its line, and returns 0.
// - An offset inside a UTF-8 sequence moves to its character's start.
// - One in the line end after a line, or in what a NUL hides, moves to that
//   line's last boundary: after the spaces that end its paragraph, so that a
//   text field shows a space just typed.
// - One in the spaces where a wrapped line breaks moves to that line's end;
//   one past the text, to the last line's last boundary.
// - Where a word is broken between two lines, the offset of the break is
//   the second line's start.
// - In a layout cut at a limit, an offset past the text shown (see
//   GetWordblitTextShown) has its caret after the ellipsis, which is also
//   the boundary that stands for the rest of the text in hit tests: the
//   text's length.
// - A layout without lines has its caret at (0, 0), as tall as the font.
// - -1, the reason in SDL_GetError(), for a null layout or caret, and for a
//   caret beyond an SDL_Rect's places (x or y above 32767, in a layout
//   taller or wider than that: see GetWordblitLine for every line's place).
// - In a view's block, its y less GetWordblitViewTop.
int GetWordblitCaret(const WordblitLayout* layout, size_t offset,
                     SDL_Rect* caret);

// Characters, for a caret that moves by one: a character is what is drawn
// as one (a UTF-8 sequence, a Latin-1 byte, the bytes drawn as one U+FFFD
// (each maximal invalid subpart: see text/wordblit_box.h), a tab, a NUL,
// and a line end "\r\n" as one, "\n" or "\r" alone).
// - GetWordblitNextChar returns the boundary after the character holding
//   `offset` (from inside a character, its end), the text's length at the
//   end.
// - GetWordblitPrevChar returns the boundary before `offset` (from inside
//   a character, its start), 0 at the start.
// - Offsets are bytes of the caller's text; no layout is measured.
// - `offset` unchanged, the reason in SDL_GetError(), for a null layout or
//   an offset past the text's length.
size_t GetWordblitNextChar(const WordblitLayout* layout, size_t offset);
size_t GetWordblitPrevChar(const WordblitLayout* layout, size_t offset);

// Words, for a caret that moves by word (Ctrl+Left and Ctrl+Right).
// - The rule: each character is a space, a line end, punctuation or a
//   word character. Spaces are U+0020, tabs, NULs and the other controls,
//   U+00A0, U+2000 to U+200B and U+3000; line ends are "\n" and "\r";
//   punctuation is the ASCII printable characters other than letters,
//   digits and "_", and U+200C to U+206F and U+3001 to U+303F; every other
//   character (letters, digits, "_", accented and other scripts' letters,
//   what is drawn as U+FFFD, any Latin-1 byte above 0x7F but 0xA0) is a
//   word character. A word is a run of word characters, or a run of
//   punctuation: "don't" is "don", "'" and "t". A word starts where its
//   run does.
// - GetWordblitNextWord returns the first word start after `offset`, else
//   the text's length; GetWordblitPrevWord the last word start before
//   `offset`, else 0.
// - `offset` unchanged, the reason in SDL_GetError(), for a null layout or
//   an offset past the text's length.
size_t GetWordblitNextWord(const WordblitLayout* layout, size_t offset);
size_t GetWordblitPrevWord(const WordblitLayout* layout, size_t offset);

// Returns the line holding `offset`: the last line whose first is at or
// before it (GetWordblitLine), so the spaces, line end or hidden text after
// a line are its, and the offset where a broken word goes on is the next
// line's, as with GetWordblitCaret. The text's length is the last line's.
// - -1, the reason in SDL_GetError(), for a null layout, an offset past
//   the text's length, or a layout without lines.
int GetWordblitLineOf(const WordblitLayout* layout, size_t offset);

// Returns the line at row y (block coordinates): line i's band runs from
// its top to the next line's top, the last line's from its top to its
// bottom (its y + h).
// - -1 above the first line's top or at or below the last line's bottom,
//   and for a layout without lines, with SDL_GetError() as it was; -1, the
//   reason in SDL_GetError(), for a null layout.
int GetWordblitLineAt(const WordblitLayout* layout, int y);

// The character under a point, for a click on a letter (the nearest
// boundary, for a caret, is GetWordblitOffsetAt's).
// - A character's cell runs across from its boundary before to its boundary
//   after (GetWordblitOffsetAt's boundaries: a tab's cell reaches its stop,
//   and the spaces that end a paragraph have cells right of the line's w)
//   and down its line's rows (its y to y + h). Line ends, the spaces where a
//   wrapped line breaks, hidden text and characters that advance by nothing
//   have none.
// - Returns 1 and stores in *offset the character's first byte when a cell
//   holds (x, y); 0, *offset untouched, when none does.
// - -1, the reason in SDL_GetError(), for a null layout or offset.
int GetWordblitCharAt(const WordblitLayout* layout, int x, int y,
                      size_t* offset);

// The rectangles of a selection: those covering the cells (see
// GetWordblitCharAt) of the characters with any of the bytes [first, last),
// one per line that has any, left to right across it, in the order of the
// lines. A line whose selected characters have no cells (an empty line, a
// selected line end) has none.
// - Returns how many there are, and stores the first maxRects of them in
//   rects (which may be null with maxRects 0, to count them).
// - Block coordinates: in a view's block, their y less GetWordblitViewTop.
// - -1, the reason in SDL_GetError() and nothing stored, for a null layout,
//   first after last, last past the text's length, maxRects below 0, or a
//   null rects with maxRects above 0.
int GetWordblitRangeRects(const WordblitLayout* layout, size_t first,
                          size_t last, SDL_Rect* rects, int maxRects);

// Pages: the lines cut, in order, into pages of at most pageHeight rows,
// each holding the most lines n >= 1 with
//   (n - 1) * (line skip + line spacing) + the height of its last line
//   <= pageHeight.
// - CountWordblitPages returns their number (0 without lines).
// - GetWordblitPage stores page `page` (from 0) in *view, reveal SIZE_MAX,
//   and returns 0.
// - -1, the reason in SDL_GetError(), for a null layout or view,
//   pageHeight < 1, or a page out of range.
int CountWordblitPages(const WordblitLayout* layout, int pageHeight);
int GetWordblitPage(const WordblitLayout* layout, int pageHeight, int page,
                    WordblitView* view);

// Returns the row of the layout's block at which the view's block starts
// (DrawWordblitLayout): line firstLine's top less the rows that line's own
// outline and shadow take above it, so that a line's y, a caret's and a
// range's rectangles less it are their rows in the view's block.
// - -1, the reason in SDL_GetError(), for a null layout or view, or a view
//   outside the layout (see DrawWordblitLayout).
int GetWordblitViewTop(const WordblitLayout* layout, const WordblitView* view);

// Stores in *changed a rectangle holding every pixel that differs between
// the view drawn revealed to `from` and drawn revealed to `to` (either way
// round), and not much more, and returns 0.
// - In the coordinates of the view's block (see DrawWordblitLayout): the
//   rows of the lines whose drawn characters differ, between the first and
//   the last changed glyph's pixels.
// - Empty (w and h 0) when nothing differs.
// - The view's own reveal is not used.
// - A typewriter moves the rectangle to where the view is drawn, restores
//   the background under it, sets it as the destination's clip rectangle,
//   draws the view revealed to `to`, and passes it to SDL_UpdateRects. The
//   background comes first: a view on a transparent background is drawn
//   over what is there, so without it blended and outlined glyphs land on
//   their own earlier pixels and differ from a whole redraw.
// - -1, the reason in SDL_GetError(), for a null layout, view or rectangle,
//   a view outside the layout, or a rectangle whose place an SDL_Rect's 16
//   bits cannot hold (below row 32767 of a tall view).
int GetWordblitRevealRect(const WordblitLayout* layout,
                          const WordblitView* view, size_t from, size_t to,
                          SDL_Rect* changed);

// Draws the view's lines (a null view: all of them, wholly revealed) as
// WordblitBox draws its lines, with the layout's flags, fg glyphs over bg.
// - The block is as wide as the layout's and as tall as the view's lines:
//   (lineCount - 1) * (line skip + line spacing) + the height of its last
//   line (for a styled layout, grown by the outline and shadow above and
//   below). Each line sits where it sits in the whole layout, less the rows
//   above the view.
// - The block is the whole layout's block cut to those rows: the ink of the
//   lines above and below the view that reaches into them (a descender of a
//   line taller than the line step, a styled text's outline or shadow) is
//   drawn there too, in the lines' order, as the whole layout draws it.
// - With a reveal, each line is drawn as if its text were only its
//   characters before `reveal`, in its place in the whole layout, so that
//   words never move while they appear.
// - Modes, formats and results as WordblitBox. With dest: the block is
//   drawn onto dest at location's x and y (only the lines that land inside
//   dest's clip rectangle are rendered), location gets the rectangle drawn,
//   and null is returned. With a null dest: returns the block, which the
//   caller frees with SDL_FreeSurface.
// - A view of 0 lines draws nothing and returns null (location's w and h
//   0), with no error.
// - Null, the reason in SDL_GetError() and nothing drawn: a null layout; a
//   view outside the layout (firstLine < 0 or past the last line, lineCount
//   below -1 or past the end); a layout whose font has changed since it was
//   made; WordblitBox's failures (a block SDL cannot make, a refused blit:
//   location's w and h then 0).
// - The view's fade (0 to 255; 0 in a zeroed view): at 255 nothing of the
//   text is drawn, and that is no error.
//   - Blended glyphs: each coverage a becomes (a (255 - fade) + 127) / 255,
//     on a transparent background as on an opaque one; onto dest, blit mode
//     is SDL's blit of the block with its alpha so scaled.
//   - Solid and shaded glyphs on a transparent background: as SDL's blit of
//     the colour-keyed block made translucent with SDL_SetAlpha(block,
//     SDL_SRCALPHA, 255 - fade). Onto destinations with an alpha channel and
//     8-bit palettes, where SDL's blit ignores or refuses that alpha, each
//     glyph pixel is blended as SDL blends a per-pixel-alpha pixel of its
//     colour at alpha 255 - fade. A created block carries that surface alpha.
//   - On an opaque background the background is drawn as it is and the
//     glyphs fade into it: solid and shaded glyphs are drawn in fg faded,
//     each channel (fg (255 - fade) + bg fade + 127) / 255.
//   - A box or cached text that should fade is drawn through a layout.
// - A draw leaves SDL_GetError() as it found it; with dest, clear the error
//   first to tell a draw from a failure, as with WordblitBox.
SDL_Surface* DrawWordblitLayout(SDL_Surface* dest, const WordblitLayout* layout,
                                const WordblitView* view, SDL_Rect* location,
                                SDL_Color fg, SDL_Color bg);

WORDBLIT_END_C

#ifdef __cplusplus

#include <string>

// CreateWordblitLayoutN for a std::string.
WordblitLayout* CreateWordblitLayout(TTF_Font* font, const std::string& text,
                                     int flags, int wrapWidth, int lineSpacing);

#endif

#endif
