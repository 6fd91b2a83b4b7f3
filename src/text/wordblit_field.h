// An edit field: the text a player types (a name, a chat line, a save
// slot's title, a console command), with its caret and selection, driven by
// SDL 1.2's events and drawn through a layout (text/wordblit_layout.h).
// - The text is UTF-8 (WB_UTF8 always), valid: what is typed or inserted
//   as invalid UTF-8, a lone surrogate, or a control character (but a tab,
//   and a line end in a multi-line field) is stored as U+FFFD. Line ends
//   are stored as "\n"; a single-line field stores each line end given to
//   it as a space.
// - At most maxBytes bytes: text that would make it longer is refused
//   whole, the field unchanged, the reason in SDL_GetError(). So is text
//   whose line SDL could not draw (a block 16384 pixels wide or 65536 rows
//   tall: see text/wordblit_box.h).
// - Offsets are bytes of the text, always on character boundaries
//   (GetWordblitNextChar's characters). The selection is the bytes between
//   the caret and the anchor; caret == anchor is none.
// - Coordinates are pixels from the top-left of where the field is drawn
//   (`location`): the field is width x height, height being `lines` times
//   the font's line skip, grown by a style's outline and shadow above and
//   below.
// - The field keeps the font as a layout does: keep it open, in its style,
//   outline, hinting and kerning, while the field lives.
// - Single-threaded, like SDL 1.2.
#ifndef WORDBLIT_TEXT_WORDBLIT_FIELD_H
#define WORDBLIT_TEXT_WORDBLIT_FIELD_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <stddef.h>

#include "../util/c_linkage.h"
#include "wordblit_style.h"

WORDBLIT_BEGIN_C

typedef struct WordblitField WordblitField;  // opaque, caller-owned

// What HandleWordblitFieldEvent returns for Enter in a single-line field.
#define WB_FIELD_ENTER 2

// Returns a new empty field; the caller frees it with FreeWordblitField.
// - lines 1: a single-line field, its text never wrapped, scrolling
//   sideways. lines > 1: a multi-line field wrapping at width - 1 (the
//   column left for the caret after a full line; less a style's outline
//   and shadow), showing `lines` lines, scrolling up and down.
// - flags: WB_BLENDED, WB_SHADED, WB_TRANSPARENT_BG and WB_TABULAR_DIGITS,
//   as text/wordblit_box.h says; WB_UTF8 is implied.
// - style may be null: its fallbacks, outline and shadow are the field's
//   (copied; the fallback fonts are kept as the font is); its spans are not
//   used, as they would cover bytes that move while the player types.
// - Null, the reason in SDL_GetError(): a null font, another flag, width or
//   lines below 1, a style that CreateWordblitLayoutStyledN refuses,
//   memory running out.
WordblitField* CreateWordblitField(TTF_Font* font, int flags, int width,
                                   int lines, size_t maxBytes,
                                   const WordblitStyle* style);

// Frees the field. Null is fine.
void FreeWordblitField(WordblitField* field);

// Replaces the text with `length` bytes at `text` (null with length 0:
// empty), stored as the header's first rule says; the caret goes to its
// end, with no selection. Returns 0; -1, the field unchanged and the reason
// in SDL_GetError(), for a null field, a null text with a length, or text
// that is refused.
int SetWordblitFieldText(WordblitField* field, const char* text, size_t length);

// Returns the text, NUL-terminated, and stores its length in *length
// (which may be null). Owned by the field; valid until the field changes.
// Null, the reason in SDL_GetError(), for a null field.
const char* GetWordblitFieldText(const WordblitField* field, size_t* length);

// Inserts `length` bytes at `text` at the caret, in place of the selection
// when there is one (for a program's own input method, or a paste); the
// caret goes after them, with no selection. Returns 0; -1, the field
// unchanged and the reason in SDL_GetError(), as SetWordblitFieldText.
int InsertWordblitFieldText(WordblitField* field, const char* text,
                            size_t length);

// Stores the caret's and the anchor's offsets (either pointer may be null)
// and returns 0; -1, the reason in SDL_GetError(), for a null field.
int GetWordblitFieldSelection(const WordblitField* field, size_t* caret,
                              size_t* anchor);

// Sets the caret and the anchor (equal: no selection) and scrolls the
// caret into view. An offset inside a character moves to its start.
// Returns 0; -1, the field unchanged and the reason in SDL_GetError(), for
// a null field or an offset past the text.
int SetWordblitFieldSelection(WordblitField* field, size_t caret,
                              size_t anchor);

// Takes an SDL 1.2 event for the field drawn at location's x and y.
// Returns 0 when the field did not use it, 1 when it did, WB_FIELD_ENTER
// for Enter in a single-line field (nothing inserted), -1 with the reason
// in SDL_GetError() when it could not.
// - Keys (SDL_KEYDOWN; characters come from keysym.unicode, so the program
//   calls SDL_EnableUNICODE(1)): a printable character is inserted in place
//   of the selection; Backspace and Delete remove the selection, else the
//   character before or after the caret, with Ctrl from the word start
//   before or to the word start after (GetWordblitPrevWord); Left and Right
//   move by character (from a selection, to its start or end), with Ctrl by
//   word start; Home and End to the start and end of the caret's line, with
//   Ctrl of the text; Up and Down to the line above and below (to the text's
//   start and end from the first and last line), keeping the x the caret
//   had when the first of them was pressed; Shift with a move extends the
//   selection from the anchor; Ctrl+A selects all; Enter (and the keypad's)
//   inserts "\n" in a multi-line field. A key whose symbol is SDLK_UNKNOWN
//   is known by its character: 8 Backspace, 13 Enter, 127 Delete. Keys that
//   are not used: Tab, Escape, Up and Down in a single-line field (free for
//   a history), other keys with Ctrl.
// - Mouse, the left button: a press inside the field puts the caret at the
//   nearest boundary (GetWordblitOffsetAt), or extends the selection there
//   with Shift; moving with the button held after it selects; a second
//   press within 500 ms (SDL_GetTicks) and 4 pixels of the first selects
//   the run it falls in (a word, punctuation, or spaces). A press outside
//   the field is not used.
// - After each change the field scrolls to keep the caret in view: a
//   single-line field keeps it a margin from either edge (a quarter of the
//   width, at most twice the font's height) where there is text beyond; a
//   multi-line field of three lines or more keeps a line above and below
//   it where there are lines, a smaller one keeps its line whole.
// - -1: a null field, event or location; a character or newline the text
//   cannot take (maxBytes, or a line too long to draw): the text unchanged.
int HandleWordblitFieldEvent(WordblitField* field, const SDL_Event* event,
                             const SDL_Rect* location);

// Draws the field at location's x and y, inside width x height there and
// dest's clip rectangle (which it leaves as it was), and returns 0.
// - Unless the field is WB_TRANSPARENT_BG, the field's rectangle is filled
//   with bg first. The text is drawn as DrawWordblitLayout draws it (fg
//   over bg, in the field's flags, scrolled); over the selection's cells
//   (GetWordblitRangeRects) the rectangles are filled with `selection` and
//   the text drawn there again with `selection` for bg; then, when
//   showCaret is non-zero, the caret: a 1-pixel-wide bar in `caret`, as
//   tall as its line (GetWordblitCaret), in the last column when a caret
//   after spaces would lie right of the field. The caller blinks it.
// - Each paragraph is its own layout, drawn in turn: a style's outline or
//   shadow reaching below a paragraph's last line into the next one's rows
//   is covered there by that paragraph's background, unless the field is
//   WB_TRANSPARENT_BG.
// - Locks dest as DrawWordblitLayout does.
// - -1, the reason in SDL_GetError() (what has been drawn stays), for a
//   null dest, field or location, a font that has changed since the field
//   was made, and DrawWordblitLayout's failures.
// - A draw leaves SDL_GetError() as it found it.
int DrawWordblitField(SDL_Surface* dest, const WordblitField* field,
                      const SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                      SDL_Color selection, SDL_Color caret, int showCaret);

// Stores in *changed a rectangle, from the field's top-left and within it,
// that holds every pixel a draw now would change since the last one, with
// the same location, colours and showCaret, and returns 1; 0 with *changed
// empty (w and h 0) when none would. Before the first draw and after a
// scroll, the whole field.
// - A program on a slow machine draws the field, then passes this
//   rectangle, moved to location, to SDL_UpdateRects.
// - Blinking is the caller's: when showCaret changes, the caret's own
//   rectangle (GetWordblitFieldCaretRect) changes too.
// - -1, the reason in SDL_GetError(), for a null field or rectangle.
int GetWordblitFieldChange(const WordblitField* field, SDL_Rect* changed);

// Stores in *caret the caret's rectangle as DrawWordblitField draws it,
// from the field's top-left (inside the field: the field scrolls to keep
// it there), and returns 0; -1, the reason in SDL_GetError(), for a null
// field or rectangle.
int GetWordblitFieldCaretRect(const WordblitField* field, SDL_Rect* caret);

WORDBLIT_END_C

#endif
