// The full text printer: text wrapped to a width, left, centred or
// right-aligned lines, line spacing, UTF-8 text, shaded glyphs, transparent
// anti-aliased text without a fringe, and the size of a block before it is
// drawn. It draws as Wordblit does (text/wordblit.h), with the differences
// given below.
#ifndef WORDBLIT_TEXT_WORDBLIT_BOX_H
#define WORDBLIT_TEXT_WORDBLIT_BOX_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <stddef.h>

#include "../util/c_linkage.h"
#include "wordblit.h"

WORDBLIT_BEGIN_C

// Flag bits beside Wordblit's six (which Wordblit itself ignores):
// Glyphs anti-aliased against the background (TTF_Render*_Shaded);
// WB_BLENDED wins when both are set.
#define WB_SHADED 64
// The text is UTF-8 instead of Latin-1.
#define WB_UTF8 128
// The block is exactly wrapWidth wide (wrapWidth > 0).
#define WB_FIXED_WIDTH 256

// How a text becomes lines, in this order:
//  1. With WB_UTF8, each maximal subpart of an ill-formed sequence becomes
//     one U+FFFD (Unicode's recommended practice, as the WHATWG decoder
//     applies it): the longest run of bytes at that point that is the start
//     of some well-formed sequence (a lead byte and continuation bytes in
//     the ranges that lead allows), or else a single byte.
//     So a stray continuation byte, or a sequence cut short, is one U+FFFD;
//     a surrogate ED A0 80 is three, an overlong C0 AF two, and F4 90 80 80
//     (above U+10FFFF) four. Each code point above U+FFFF and U+FFFE also
//     becomes one U+FFFD (SDL_ttf 2.0 draws 16-bit characters only, and
//     takes U+FFFE for a byte-order mark that swaps the rest of the line).
//     Without WB_UTF8 every byte is a Latin-1 character.
//  2. "\n", "\r\n" and a lone "\r" end a paragraph; a NUL ends what is drawn
//     of its paragraph (the rest, up to the paragraph's end, is dropped).
//     Empty text has no paragraphs: no lines, a block of 0 x 0.
//  3. A tab is no character: it moves the pen to the next tab stop, one
//     every four advances of a space (' ') from the line's start. The text
//     between two tabs is laid out as a line of its own, from its stop (no
//     kerning reaches across a tab); the next stop is the first one past
//     where that text's measured width ends. A line with tabs is as wide as
//     its last piece reaches. For wrapping, a tab is part of its word.
//  4. wrapWidth 0: each paragraph is one line. wrapWidth > 0: only runs of
//     spaces (U+0020) are break opportunities, and width means what
//     TTF_SizeText / TTF_SizeUTF8 measure of a line as drawn. A line starts
//     with the paragraph's next word (a paragraph's leading spaces belong to
//     its first word); words are added, each with the spaces before it,
//     while the line stays no wider than wrapWidth; the spaces at a break
//     are dropped, and so are every line's trailing spaces. A word wider
//     than wrapWidth on its own is broken between characters (at least one
//     a line; a UTF-8 sequence is never split), and its rest starts the next
//     line. An empty paragraph, or one of spaces only, is one empty line.
//  5. Line i is drawn at row i * (TTF_FontLineSkip + lineSpacing); the block
//     is as wide as its widest line (at least 10 pixels, padded to wrapWidth
//     only with WB_FIXED_WIDTH: then it is exactly wrapWidth wide, and
//     centred and right-aligned lines are placed within it) and (lines - 1)
//     * (line skip + lineSpacing) + the last line's measured height tall.
//
// Returns like Wordblit, in its two modes and with its ownership rules, and
// draws like it (the block's format and palette, the colour key with
// SDL_RLEACCEL, the fg == bg swap of a transparent background, each
// alignment flag drawn on its own, left as the default), except that:
//  - WB_ALIGN_RIGHT draws each line with its right edge at the block's right
//    edge, and prints nothing;
//  - WB_TRANSPARENT_BG | WB_BLENDED makes a 32-bit block with per-pixel
//    alpha (TTF_RenderText_Blended's masks, SDL_SRCALPHA set): every pixel
//    is fg, with alpha 0 on the background and the renderer's alpha on the
//    glyphs (where lines overlap, the larger alpha), so no background colour
//    fringes the glyphs. Blit mode blends it onto dest; create mode returns
//    it. Read its pixels freely: it needs no lock;
//  - WB_SHADED glyphs are shaded against the block's background (after the
//    fg == bg swap);
//  - nothing is ever printed: a refusal returns null with the reason in
//    SDL_GetError();
//  - empty text draws nothing and returns null, with no error set (in blit
//    mode location's w and h become 0).
//
// In blit mode only the lines that land inside dest's clip rectangle are
// rendered: the pixels and location are those of the whole block's blit.
// (So a line that SDL_ttf cannot render fails the call only where it
// shows.)
//
// Refusals (null, nothing drawn, location untouched): a null font, dest and
// WB_CREATE_SURFACE that disagree, wrapWidth < 0, or TTF_FontLineSkip +
// lineSpacing < 1. When SDL cannot make the block (16384 pixels wide or
// 65536 rows tall, or out of memory) or refuses the blit, it returns null
// with nothing drawn and, in blit mode, location's w and h 0. Draws into
// dest under its lock where SDL_MUSTLOCK asks for one, and otherwise leaves
// locking to SDL's blit.
//
// WordblitBox (C++, below) takes the text as a std::string; WordblitBoxN (C
// and C++) as `length` bytes at `text`, newlines and NULs included (null
// with length 0 is empty text), and also refuses a null text of a non-zero
// length and memory running out.
SDL_Surface* WordblitBoxN(SDL_Surface* dest, TTF_Font* font, const char* text,
                          size_t length, SDL_Rect* location, SDL_Color fg,
                          SDL_Color bg, int flags, int wrapWidth,
                          int lineSpacing);

// Measures without drawing: returns the number of lines WordblitBox would
// draw for the same font, text, flags, wrapWidth and lineSpacing, and stores
// the width and height of the block it would make in *w and *h (either may
// be null). The size is also given for a block too large for SDL to make,
// which WordblitBox refuses. Renders nothing, creates no surface and ignores
// WB_CREATE_SURFACE. Without WB_UTF8, with wrapWidth 0 and lineSpacing 0, for
// a text without tabs or carriage returns, it is the block Wordblit makes.
// Empty text gives 0 lines, 0 x 0. Returns -1 with the reason in
// SDL_GetError() (and w and h untouched) for the refusals of WordblitBox
// that do not concern dest. MeasureWordblitBox (C++, below) takes a
// std::string, MeasureWordblitBoxN (C and C++) `length` bytes at `text`.

int MeasureWordblitBoxN(TTF_Font* font, const char* text, size_t length,
                        int flags, int wrapWidth, int lineSpacing, int* w,
                        int* h);

WORDBLIT_END_C

#ifdef __cplusplus

#include <string>

SDL_Surface* WordblitBox(SDL_Surface* dest, TTF_Font* font,
                         const std::string& text, SDL_Rect* location,
                         SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                         int lineSpacing);

int MeasureWordblitBox(TTF_Font* font, const std::string& text, int flags,
                       int wrapWidth, int lineSpacing, int* w, int* h);

#endif

#endif
