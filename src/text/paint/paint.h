// Lines put into pixels: the drawing mode, the lines a draw shows, blocks
// made and painted, lines written in place, and the draw onto a
// destination or into a new block. The interface of src/text/paint.
// Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_PAINT_H
#define WORDBLIT_TEXT_PAINT_PAINT_H

#include "text/paint/blit_or_create.h"
#include "text/paint/block_surfaces.h"
#include "text/paint/drawing_mode.h"
#include "text/paint/palette_map.h"
#include "text/paint/render_block.h"
#include "text/paint/shown_lines.h"

#endif
