// The engine of the printers: a text laid out in lines, the block those lines
// are drawn into, in the format of the surface it is meant for, and the blit
// of that block onto its destination. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_INTERNAL_TEXT_BLOCK_H
#define WORDBLIT_TEXT_INTERNAL_TEXT_BLOCK_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "gfx/internal/surface_ptr.h"

namespace text_block {

// Lines as they are drawn, each with its width as SDL_ttf measures it, and
// the size of the block that holds them. Line i is drawn at row i * step.
struct Layout {
  std::vector<std::string> lines;
  std::vector<int> widths;
  int step = 0;
  int width = 10;       // never narrower than 10 pixels
  int lastHeight = 10;  // the height measured for the last line
  // (lines - 1) * step + lastHeight, in 64 bits: a text of many millions of
  // lines must not wrap round into a small block.
  long long Height() const {
    return (static_cast<long long>(lines.size()) - 1) * step + lastHeight;
  }
};

enum class Glyphs { kSolid, kBlended };

// How the lines of a layout are drawn into their block.
struct Pen {
  SDL_Color fg;
  SDL_Color bg;  // as the caller gave it; see Background()
  Glyphs glyphs = Glyphs::kSolid;
  bool left = true;
  bool center = false;
  bool transparent = false;  // bg becomes the block's colour key
};

// The colour the block is filled with: bg, except that a transparent
// background equal to fg becomes white (for black glyphs) or black, so that
// the glyphs stay visible.
SDL_Color Background(const Pen& pen);

// Makes the block for `layout` in the depth and channel masks of `format`
// (and, for a palette format, with a copy of its palette), fills it with the
// background (the colour key with SDL_RLEACCEL when transparent) and draws
// every line once for each alignment the pen asks for. The block is opaque:
// a format with an alpha channel gives a block without SDL_SRCALPHA, so that
// blitting it copies its pixels, alpha included, and only the colour key
// leaves pixels out. Null, with SDL's error set, when SDL cannot make the
// block or a surface needed to draw all of it.
SurfacePtr DrawBlock(TTF_Font* font, const Layout& layout,
                     const SDL_PixelFormat* format, const Pen& pen);

// Blits the whole block onto dest at location's x and y ((0, 0) when
// location is null) and stores in location the rectangle drawn, as
// SDL_BlitSurface does. When the blit fails nothing is drawn, location's w
// and h become 0 and false is returned with SDL's error set.
bool BlitBlock(SDL_Surface* block, SDL_Surface* dest, SDL_Rect* location);

// Tells the caller, through location, that nothing was drawn: w and h
// become 0 (x and y stay). Null location is fine.
void ReportNothingDrawn(SDL_Rect* location);

}  // namespace text_block

#endif
