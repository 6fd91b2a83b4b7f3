// Shown lines drawn onto a destination (in place where that gives the same
// bytes, else as a block blitted there) or into a new block handed to the
// caller, and the checks of the destination against the mode. Internal to
// the library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_BLIT_OR_CREATE_H
#define WORDBLIT_TEXT_PAINT_BLIT_OR_CREATE_H

#include <SDL.h>
#include <SDL_ttf.h>

#include "text/lines/lines.h"
#include "text/paint/drawing_mode.h"
#include "text/paint/shown_lines.h"

namespace wordblit::detail {

// What is wrong with a destination for the mode WB_CREATE_SURFACE chooses.
enum class DestinationProblem {
  kNone,
  kDestWithCreate,  // a dest, and WB_CREATE_SURFACE
  kNoDestNoCreate,  // no dest, and no WB_CREATE_SURFACE
};
DestinationProblem CheckDestination(const SDL_Surface* dest, int flags);

// The refusal of a text box call whose dest and WB_CREATE_SURFACE do not
// agree: false with SDL's error set, naming `caller`.
bool BoxDestinationValid(const char* caller, const SDL_Surface* dest,
                         int flags);

// Draws the shown lines' block (see ShownLines and RenderBlock).
//
// Blit mode (dest not null): as if the block, made for dest's format, were
// blitted onto dest at location (see BlitBlock), but only the lines that
// land inside dest's clip rectangle are rendered, and where blitting the
// block would only copy its pixels (or those not its colour key) they are
// written straight into dest (see DrawInPlace). Create mode: the block,
// made for SCREEN_BPP bits in SDL's default masks, goes to *created for the
// caller to free. No lines shown draws nothing (in blit mode location's w
// and h become 0) and creates nothing.
//
// kFailed, with nothing drawn, nothing created and SDL's error set (in blit
// mode location's w and h 0), when the block cannot be drawn; kRefused,
// likewise, when its lines were drawn but SDL refuses its blit (see
// BlitBlock); kDone otherwise.
enum class DrawOutcome { kDone, kRefused, kFailed };
DrawOutcome DrawOrCreate(SDL_Surface* dest, TTF_Font* font,
                         const LineSet& lineSet, const ShownLines& shown,
                         const DrawingMode& mode, SDL_Rect* location,
                         SDL_Surface** created);

// Blits the whole block onto dest at location's x and y ((0, 0) when
// location is null) and stores in location the rectangle drawn, as
// SDL_BlitSurface does. An opaque block in dest's own format is copied row
// by row (see surface_copy::Blit), which gives the same bytes without SDL's
// slow row lengths. With `keyedFade`, the colour-keyed block lands as its
// text faded by that much does (see KeyedFade), in place where the blend
// is known. A destination's alpha channel is left as it was. When the blit
// fails nothing is drawn, location's w and h become 0 and false is
// returned with SDL's error set.
bool BlitBlock(SDL_Surface* block, SDL_Surface* dest, SDL_Rect* location,
               Uint8 keyedFade = 0);

// Blits `part`, rows [part.top, part.top + part's height) of a block of
// blockWidth x blockHeight, onto dest where the whole block's blit at
// location would put them, and stores in location what the whole block's
// blit would. As BlitBlock otherwise.
bool BlitPartOfBlock(SDL_Surface* part, long long partTop, int blockWidth,
                     int blockHeight, SDL_Surface* dest, SDL_Rect* location,
                     Uint8 keyedFade = 0);

// Tells the caller, through location, that nothing was drawn: w and h
// become 0 (x and y stay). Null location is fine.
void ReportNothingDrawn(SDL_Rect* location);

}  // namespace wordblit::detail

#endif
