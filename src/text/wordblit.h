// The multi-line text printer: renders a text whose lines are separated by
// "\n" with an SDL_ttf font into one block, and blits the block onto a
// surface or hands it back.
#ifndef WORDBLIT_TEXT_WORDBLIT_H
#define WORDBLIT_TEXT_WORDBLIT_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <stddef.h>

#include "../util/c_linkage.h"

WORDBLIT_BEGIN_C

// Flag bits for Wordblit, combined with bitwise or. The alignment flags are
// not exclusive: each one that is set acts on its own. Left alignment is the
// default when neither WB_ALIGN_CENTER nor WB_ALIGN_RIGHT is set. Plain int
// constants, as SDL's flags are, so that or-ing them is an int in C and C++.
#define WB_ALIGN_LEFT 1       // each line at the block's left edge
#define WB_ALIGN_CENTER 2     // each line centred in the block
#define WB_ALIGN_RIGHT 4      // not supported: prints a diagnostic per line
#define WB_CREATE_SURFACE 8   // return the block instead of blitting it
#define WB_TRANSPARENT_BG 16  // the background colour becomes the colour key
#define WB_BLENDED 32         // anti-aliased glyphs instead of solid ones

// Wordblit (C++, below) and WordblitN (C and C++): renders `text` with
// `font`, fg glyphs over bg, one line per "\n"-separated piece, laid out at
// the font's line skip. The block is as wide as the widest line (at least 10
// pixels) and (lines - 1) * line skip + the last line's measured height
// tall. Each line goes to SDL_ttf's Latin-1 functions as it is (a NUL ends
// what SDL_ttf reads of it).
//
// Blit mode (dest not null, no WB_CREATE_SURFACE): the block is made in
// dest's depth and channel masks (with dest's palette when dest has one, so
// that the colours land on the nearest entries of dest's own palette) and
// blitted onto dest at location's x and y (at (0, 0) when location is null);
// location then holds the rectangle SDL reports as drawn. The block is
// opaque: on a destination with an alpha channel its pixels, alpha included,
// are copied, and only a transparent background's colour key leaves pixels
// out. Only the lines that land inside dest's clip rectangle are rendered,
// and where the blit would only copy pixels they are written into dest
// directly, with no block made: the pixels are the same. Returns null.
//
// Create mode (dest null, WB_CREATE_SURFACE): returns the block as a new
// SCREEN_BPP-bit software surface that the caller owns and frees with
// SDL_FreeSurface; location is not used. With WB_TRANSPARENT_BG the block
// carries SDL_SRCCOLORKEY | SDL_RLEACCEL: lock it before reading its pixels.
//
// Returns null and does nothing for empty text or a null font. Returns null
// after a diagnostic on standard output when dest and WB_CREATE_SURFACE do
// not agree. A call that SDL keeps from drawing the whole block draws none
// of it: when SDL cannot create the block (SDL 1.2 makes none 16384 pixels
// wide or 65536 rows tall) or a surface needed to draw its lines, or refuses
// the blit (dest locked, for instance), it returns null with nothing drawn,
// SDL_GetError() saying why, and in blit mode location's w and h set to 0;
// so it does when SDL_ttf cannot render a line that shows. Every surface
// made during the call but the returned block is freed before it returns.
// Draws into dest under its lock where SDL_MUSTLOCK asks for one, and
// otherwise leaves locking to SDL's blit.
//
// From C, and with the same effect from C++: WordblitN takes the text as
// `length` bytes at `text`, which may hold newlines and NULs just as a
// std::string does (null with length 0 is empty text). Returns null, with
// SDL's error set and nothing drawn, for a null text of a non-zero length
// and when memory runs out.
SDL_Surface* WordblitN(SDL_Surface* dest, TTF_Font* font, const char* text,
                       size_t length, SDL_Rect* location, SDL_Color fg,
                       SDL_Color bg, int flags);

WORDBLIT_END_C

#ifdef __cplusplus

#include <string>

// The printer described above, for C++: the text is a std::string passed by
// value, which the call works on and consumes.
SDL_Surface* Wordblit(SDL_Surface* dest, TTF_Font* font, std::string text,
                      SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                      int flags);

#endif

#endif
