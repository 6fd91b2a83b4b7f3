// The printer's floor: the bare SDL_ttf and SDL work that drawing a text of
// several lines cannot avoid, written plainly, for the benchmarks to set
// Wordblit against.
#ifndef WORDBLIT_BENCH_PRINTER_FLOOR_H
#define WORDBLIT_BENCH_PRINTER_FLOOR_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

// Draws `lines` (already split) left-aligned at the font's line skip, fg on
// bg, solid or blended, doing only this: one TTF_SizeText and one render per
// line, one block created and filled, one blit per line and, when dest is
// not null, one blit of the block onto dest at (0, 0). With `transparent`,
// the filled block's background becomes its colour key, with
// SDL_SRCCOLORKEY | SDL_RLEACCEL, as the printer's WB_TRANSPARENT_BG block
// (so its blit onto dest RLE-encodes it first, as the printer's does).
//
// With dest null, returns the block (SCREEN_BPP bits, SDL's default masks)
// for the caller to free with SDL_FreeSurface; otherwise the block is in
// dest's depth and masks, is freed after the blit, and null is returned.
// Null also when SDL cannot create the block. Does not lock anything.
SDL_Surface* PrinterFloor(SDL_Surface* dest, TTF_Font* font,
                          const std::vector<std::string>& lines, SDL_Color fg,
                          SDL_Color bg, bool blended, bool transparent);

#endif
