// The blocks the printers should make, composed from bare SDL_ttf and SDL
// calls: the tests' independent reference, never built from the library.
#ifndef WORDBLIT_TESTS_COMPOSE_H
#define WORDBLIT_TESTS_COMPOSE_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "support/sdl_fixture.h"
#include "support/wrap_rule.h"

// How a block is composed. Wordblit's block is WordblitBox's without
// wrapping (the lines come already split) and with less: right alignment is
// not drawn, WB_SHADED and WB_UTF8 mean nothing, and a transparent
// background is always a colour key, never per-pixel alpha.
struct Composition {
  int flags = 0;    // WB_* flags
  int spacing = 0;  // added to the font's line skip
  bool box = true;  // false: Wordblit's block
};

struct Composed {
  SurfacePtr block;
  Uint32 key = 0;  // the background pixel: a transparent block's colour key
};

// The block of these lines, in the depth, masks and palette of `format`
// and opaque (no SDL_SRCALPHA), or, for WordblitBox's transparent blended
// text, 32-bit in TTF_RenderText_Blended's masks: every pixel fg with the
// glyphs' alpha, the larger where lines overlap.
Composed Compose(TTF_Font* font, const std::vector<std::string>& lines,
                 SDL_Color fg, SDL_Color bg, const Composition& how,
                 const SDL_PixelFormat* format);

// Wordblit's block for these lines and flags.
Composed ComposeBlock(TTF_Font* font, const std::vector<std::string>& lines,
                      SDL_Color fg, SDL_Color bg, int flags,
                      const SDL_PixelFormat* format);

// WordblitBox's block for these lines (already wrapped), flags and spacing.
SurfacePtr ComposeBox(TTF_Font* font, const std::vector<std::string>& lines,
                      SDL_Color fg, SDL_Color bg, int flags, int spacing,
                      const SDL_PixelFormat* format);

// A layout view's block composed from bare SDL_ttf renders of each line's
// characters before the reveal (an offset of the text), at the line's place
// in the whole layout: `count` lines from `from` (the lines the wrapping
// rule gives), in 32 bits, or TTF_RenderText_Blended's masks for
// transparent blended text.
SurfacePtr ComposeView(TTF_Font* font, const std::vector<RuleLine>& lines,
                       std::size_t from, std::size_t count, std::size_t reveal,
                       int flags, int spacing, int blockWidth, SDL_Color fg,
                       SDL_Color bg);

// The format of a 32-bit surface in SDL's default masks: that of a block
// created by the printers.
SDL_PixelFormat* DefaultFormat32();

#endif
