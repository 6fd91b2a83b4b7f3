// Where the glyphs of a per-pixel alpha block reach, to compare the blocks
// of WordblitBox and of SDL2_ttf. Plain C++, like sample_text.h.
#ifndef WORDBLIT_BENCH_INK_H
#define WORDBLIT_BENCH_INK_H

// How many columns from the left edge hold the block's glyphs: 1 + the
// rightmost column with a pixel of alpha above 0, or 0 when there is none.
// The block is w x h pixels of 32 bits with the alpha in the top byte (as
// SDL_ttf's and SDL2_ttf's blended text have it), each row `pitch` bytes.
int InkedWidth(const void* pixels, int w, int h, int pitch);

#endif
