// The multi-line text printer: a text whose lines are separated by "\n",
// rendered with an SDL_ttf font into one block that is blitted onto a
// surface or handed back.
#ifndef WORDBLIT_TEXT_WORDBLIT_H
#define WORDBLIT_TEXT_WORDBLIT_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <stddef.h>

#include "../util/c_linkage.h"

WORDBLIT_BEGIN_C

// Flag bits for Wordblit, or-ed together: plain ints, as SDL's flags are,
// so that any combination is an int in C and C++.
// - The alignment flags are not exclusive: each one set acts on its own.
// - Lines are left-aligned when neither WB_ALIGN_CENTER nor WB_ALIGN_RIGHT
//   is set.
// - WB_TRANSPARENT_BG with fg and bg of the same colour (r, g, b): the
//   background is white for black glyphs, black for any other.
#define WB_ALIGN_LEFT 1       // each line at the block's left edge
#define WB_ALIGN_CENTER 2     // each line centred in the block
#define WB_ALIGN_RIGHT 4      // not supported: prints a diagnostic per line
#define WB_CREATE_SURFACE 8   // return the block instead of blitting it
#define WB_TRANSPARENT_BG 16  // the background colour becomes the colour key
#define WB_BLENDED 32         // anti-aliased glyphs instead of solid ones

// Renders `text` with `font`, fg glyphs over bg, into one block: one line
// per "\n"-separated piece, the lines at the font's line skip.
// - Text: `length` bytes at `text`, newlines and NULs included, as a
//   std::string holds them; null with length 0 is empty text. Each line
//   goes to SDL_ttf's Latin-1 functions as it is: a NUL ends what SDL_ttf
//   reads of its line.
// - Block: as wide as the widest line, at least 10 pixels; (lines - 1) *
//   line skip + the last line's measured height tall.
// - Blit mode (dest not null, no WB_CREATE_SURFACE): blits the block onto
//   dest at location's x and y ((0, 0) for a null location), stores in
//   location the rectangle SDL reports as drawn, returns null.
//   - The block has dest's depth and channel masks, and dest's palette when
//     dest has one, so that the colours land on its nearest entries.
//   - The block is opaque: on a dest with an alpha channel its pixels,
//     alpha included, are copied; only a transparent background's colour
//     key leaves pixels out.
//   - Only the lines that land inside dest's clip rectangle are rendered.
//     Where the blit would only copy pixels, they are written into dest
//     directly and no block is made: the pixels are the same.
//   - Draws into dest under its lock where SDL_MUSTLOCK asks for one;
//     otherwise leaves locking to SDL's blit.
// - Create mode (dest null, WB_CREATE_SURFACE): returns the block, a new
//   SCREEN_BPP-bit (32-bit) software surface; the caller owns it and frees
//   it with SDL_FreeSurface. location is not used. With WB_TRANSPARENT_BG
//   the block carries SDL_SRCCOLORKEY | SDL_RLEACCEL: lock it before
//   reading its pixels.
// - Empty text or a null font: returns null, does nothing.
// - dest and WB_CREATE_SURFACE that disagree: prints a diagnostic on
//   standard output, returns null.
// - All or nothing: a call that SDL keeps from drawing the whole block
//   draws none of it. When SDL cannot make the block (SDL 1.2 makes none
//   16384 pixels wide or 65536 rows tall) or a surface needed to draw its
//   lines, refuses the blit (dest locked, say), or SDL_ttf cannot render a
//   line that shows: returns null, nothing drawn, SDL_GetError() says why,
//   and in blit mode location's w and h are set to 0.
// - A null text with a non-zero length, or memory running out: returns
//   null, SDL's error set, nothing drawn.
// - Frees every surface made during the call but the block it returns.
// - A call that draws leaves SDL_GetError() as it found it. Blit mode
//   returns null whether it drew or failed: to tell them apart, call
//   SDL_ClearError() first; SDL_GetError() is then "" after a call that
//   drew (empty text included, which draws nothing), and says why after
//   one that failed.
// C and C++.
SDL_Surface* WordblitN(SDL_Surface* dest, TTF_Font* font, const char* text,
                       size_t length, SDL_Rect* location, SDL_Color fg,
                       SDL_Color bg, int flags);

WORDBLIT_END_C

#ifdef __cplusplus

#include <string>

// The printer above for C++: the text is a std::string passed by value,
// which the call works on and consumes.
SDL_Surface* Wordblit(SDL_Surface* dest, TTF_Font* font, std::string text,
                      SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                      int flags);

#endif

#endif
