// The glyph store: the printers draw each character from a glyph SDL_ttf
// has rendered once, kept with its metrics and the kerning pairs looked up,
// instead of having SDL_ttf render every line. These calls bound it, report
// on it, and free it.
// - Glyphs are kept per font and per font setting that changes them
//   (style, outline, hinting, kerning and size).
// - Fonts are told apart by their address and by what SDL_ttf says of them
//   (those settings, height, ascent, descent, line skip, faces, face names,
//   and one glyph's metrics): a font closed and another opened at the same
//   address never draws the old font's glyphs unless SDL_ttf describes both
//   alike in all of this. ForgetWordblitFont before TTF_CloseFont frees a
//   font's glyphs at once.
// - What is drawn is byte for byte what SDL_ttf's line renderers draw, with
//   one difference: SDL_ttf 2.0 writes a glyph that reaches outside its
//   line's surface (a combining mark after a narrow letter, before the
//   line's first column; an outlined glyph a pixel wider than the line,
//   past a row's end) into the memory around that row or surface, where it
//   corrupts memory or shows in the neighbouring row. Here only the pixels
//   inside the line are drawn.
// - Fonts with the underline or strikethrough style, fonts that are not
//   scalable, and a text with a glyph SDL_ttf cannot render alone are drawn
//   by SDL_ttf's line renderers as before.
// - Single-threaded, like SDL 1.2: the store is the program's, and every
//   printer call uses it.
#ifndef WORDBLIT_TEXT_WORDBLIT_GLYPHS_H
#define WORDBLIT_TEXT_WORDBLIT_GLYPHS_H

#include <SDL_ttf.h>
#include <stddef.h>

#include "../util/c_linkage.h"

WORDBLIT_BEGIN_C

// The store's budget when none is set: 2 MiB.
#define WORDBLIT_GLYPH_BUDGET_DEFAULT (2 * 1024 * 1024)

// Frees every glyph kept for `font`, in every setting. Call it before
// TTF_CloseFont. Null is fine.
void ForgetWordblitFont(TTF_Font* font);

// Frees everything the store holds, and the lines and break places kept
// for paragraphs laid out again: for a program that checks for leaks at
// exit, or that is done drawing text. The store starts again empty, with
// its budget, on the next printer call.
void ForgetAllWordblitGlyphs(void);

// Sets the most bytes the store keeps between calls (as
// GetWordblitGlyphStats counts them).
// - 0 keeps nothing between calls.
// - When the store holds more, the next printer call drops the fonts used
//   least recently first, then, if the font it draws with still holds too
//   much, that font's glyphs.
// - A call may hold more than the budget while it draws.
void SetWordblitGlyphBudget(size_t bytes);

// What the store holds and has done.
typedef struct WordblitGlyphStats {
  size_t fonts;      // font settings kept
  size_t glyphs;     // glyphs kept
  size_t bytes;      // what they take: pixels, metrics, kerning pairs and
                     // bookkeeping
  size_t budget;     // the budget (SetWordblitGlyphBudget)
  size_t renders;    // glyphs rendered through SDL_ttf
  size_t evictions;  // fonts or glyph sets dropped to stay within the budget
} WordblitGlyphStats;

// Returns the store's figures.
WordblitGlyphStats GetWordblitGlyphStats(void);

WORDBLIT_END_C

#endif
