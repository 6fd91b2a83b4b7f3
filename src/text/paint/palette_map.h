// The pixel values SDL writes when it blits SDL_ttf's 8-bit line surfaces
// onto a surface of a given format, asked of SDL itself. Internal to the
// library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_PALETTE_MAP_H
#define WORDBLIT_TEXT_PAINT_PALETTE_MAP_H

#include <SDL.h>

namespace wordblit::detail {

// The pixel each 8-bit value of a line becomes in the target format, for
// SDL_ttf's two palettes: solid lines (value 1 is fg; 0 is the colour key
// and never drawn) and shaded ones (value i is bg + i * (fg - bg) / 255,
// each channel). SDL's blit of such a surface writes these values, whichever
// SDL 1.2 library runs, so they are taken from one such blit.
//
// And for blended lines (value i is fg at alpha i) blitted over a target
// filled with bg: SDL's blending of each pixel depends on that pixel alone,
// so over bg each value gives one pixel, whichever SDL 1.2 library runs and
// however it rounds, taken from one blit of all 256 alphas.
struct PaletteMap {
  Uint32 pixel[256];
};

enum class PaletteKind { kSolid, kShaded, kBlendedOverBackground };

// The map for the format (its depth, masks and palette colours), kept for
// the recent few formats and colours. Null, with SDL's error set, when SDL
// cannot make the surfaces to ask it with.
const PaletteMap* PaletteMapFor(const SDL_PixelFormat* format, PaletteKind kind,
                                SDL_Color fg, SDL_Color bg);

// Forgets the kept maps.
void ForgetPaletteMaps();

}  // namespace wordblit::detail

#endif
