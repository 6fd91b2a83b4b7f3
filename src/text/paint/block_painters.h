// The two ways a block's lines are painted: from the glyph store, and with
// SDL_ttf's own line renderers. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_BLOCK_PAINTERS_H
#define WORDBLIT_TEXT_PAINT_BLOCK_PAINTERS_H

#include <SDL.h>

#include "text/paint/block_lines.h"
#include "text/paint/render_block.h"

namespace wordblit::detail {

// How painting a block from glyphs came out: painted; not painted because
// SDL_ttf could not render a glyph alone (its line renderer then paints the
// block); or not painted for a reason the line renderer would meet too.
enum class Painted { kDone, kGlyphFailed, kFailed };

// Paints the lines into `block` (filled with the background already; for a
// per-pixel alpha mode, fg at alpha 0) from the layout's glyph set, exactly
// as PaintWithSdlTtf paints them. SDL's error is set when not kDone.
Painted PaintWithGlyphs(SDL_Surface* block, const BlockLines& lines,
                        const DrawingMode& mode);

// Paints the lines into `block` with SDL_ttf's line renderers, one rendered
// surface per piece of a line. False, with SDL's error set, when a piece
// cannot be rendered or placed.
bool PaintWithSdlTtf(SDL_Surface* block, const BlockLines& lines,
                     const DrawingMode& mode);

// Paints the lines of a styled text (layout.styled) into `block` (filled
// as for PaintWithGlyphs): layers of shadow, outline and text, each glyph in
// its run's colour (see text/wordblit_style.h). False, with SDL's error
// set, when a glyph cannot be rendered.
bool PaintStyled(SDL_Surface* block, const BlockLines& lines,
                 const DrawingMode& mode);

// Where a block's pixels go: a surface (locked as SDL_MUSTLOCK says), the
// place of the block's top-left in it, the part of it that may be written,
// and the block's rows (those of the lines' Rows).
struct BlockTarget {
  SDL_Surface* surface;
  long long x, y;
  SDL_Rect area;
  long long h;
};

// Says which line failed, keeping SDL's reason.

void ReportLineFailed(std::size_t index);

}  // namespace wordblit::detail

#endif
