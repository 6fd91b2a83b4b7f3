// The engine of the printers: a text laid out in lines, the block those lines
// are drawn into, in the format of the surface it is meant for, and the blit
// of that block onto its destination. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_INTERNAL_TEXT_BLOCK_H
#define WORDBLIT_TEXT_INTERNAL_TEXT_BLOCK_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <vector>

#include "gfx/internal/surface_ptr.h"

namespace text_block {

// Measures text as it is drawn: SDL_ttf's Latin-1 or UTF-8 functions.
struct Measurer {
  TTF_Font* font;
  bool utf8;
  // The width of the zero-terminated `text`; its height goes to *height
  // when not null. 0 when SDL_ttf cannot measure it.
  int Width(const char* text, int* height = nullptr) const;
};

// Lines as they are drawn, each with its width as SDL_ttf measures it, and
// the size of the block that holds them. Line i is drawn at row i * step.
struct Layout {
  struct Line {
    std::size_t start;  // of its zero-terminated bytes in `text`
    int width;
  };
  std::string text;  // the lines' bytes, each line followed by a NUL
  std::vector<Line> lines;
  long long step = 0;
  int width = 10;       // never narrower than 10 pixels
  int lastHeight = 10;  // the height measured for the last line

  const char* LineText(std::size_t i) const {
    return text.c_str() + lines[i].start;
  }
  // Adds a line whose bytes already lie in `text` from `start`, NUL-ended.
  void AddLine(std::size_t start, int lineWidth, int height);
  // (lines - 1) * step + lastHeight, in 64 bits: a text of many millions of
  // lines must not wrap round into a small block.
  long long Height() const {
    return (static_cast<long long>(lines.size()) - 1) * step + lastHeight;
  }
};

// Lays `text` out at one line per "\n"-separated piece, in place: each "\n"
// becomes the NUL that ends its line, and a NUL inside a piece ends what is
// measured and drawn of it. Every piece is measured once; empty pieces are
// lines too, and a "\r" stays part of its line.
Layout SplitAtNewlines(std::string text, const Measurer& measure,
                       long long step);

enum class Glyphs { kSolid, kShaded, kBlended };

// How the lines of a layout are drawn into their block.
struct Pen {
  SDL_Color fg;
  SDL_Color bg;  // as the caller gave it; see Background()
  Glyphs glyphs = Glyphs::kSolid;
  bool utf8 = false;
  bool left = true;  // drawn in this order: left, centred, right
  bool center = false;
  bool right = false;
  bool transparent = false;    // bg becomes the block's colour key...
  bool perPixelAlpha = false;  // ...or, with blended glyphs, alpha 0
};

// The colour the block is filled with: bg, except that a transparent
// background equal to fg becomes white (for black glyphs) or black, so that
// the glyphs stay visible.
SDL_Color Background(const Pen& pen);

// Makes the block for `layout` and draws every line once for each alignment
// the pen asks for. Null, with SDL's error set, when SDL cannot make the
// block or a surface needed to draw all of it.
//
// Usually the block is in the depth and channel masks of `format` (and, for
// a palette format, has a copy of its palette), filled with the background,
// which with `transparent` is also the colour key (with SDL_RLEACCEL). It is
// opaque: a format with an alpha channel gives a block without SDL_SRCALPHA,
// so that blitting it copies its pixels, alpha included, and only the colour
// key leaves pixels out.
//
// With `perPixelAlpha` (and blended glyphs) the block is instead 32-bit in
// TTF_RenderText_Blended's masks with SDL_SRCALPHA, every pixel fg, alpha 0
// on the background and the glyphs' alpha (the larger where lines overlap);
// `format` is not used and may be null.
SurfacePtr DrawBlock(TTF_Font* font, const Layout& layout,
                     const SDL_PixelFormat* format, const Pen& pen);

// A whole printer call once the text is laid out. Blit mode (dest not
// null): the block, made for dest's format, is blitted onto dest at
// location (see BlitBlock). Create mode: the block, made for SCREEN_BPP bits
// in SDL's default masks, goes to *created for the caller to free. Returns
// false, with nothing drawn and nothing created, when SDL could not make the
// block (in blit mode location's w and h become 0); true once the block is
// drawn, also when SDL then refuses its blit (see BlitBlock).
bool Print(SDL_Surface* dest, TTF_Font* font, const Layout& layout,
           const Pen& pen, SDL_Rect* location, SDL_Surface** created);

// Blits the whole block onto dest at location's x and y ((0, 0) when
// location is null) and stores in location the rectangle drawn, as
// SDL_BlitSurface does. An opaque block in dest's own format is copied row
// by row (see surface_copy::Blit), which gives the same bytes without SDL's
// slow row lengths. When the blit fails nothing is drawn, location's w
// and h become 0 and false is returned with SDL's error set.
bool BlitBlock(SDL_Surface* block, SDL_Surface* dest, SDL_Rect* location);

// Tells the caller, through location, that nothing was drawn: w and h
// become 0 (x and y stay). Null location is fine.
void ReportNothingDrawn(SDL_Rect* location);

}  // namespace text_block

#endif
