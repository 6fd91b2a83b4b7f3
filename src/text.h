// The text API alone: the printers and their flags, text boxes, the cache
// of rendered text, layouts, styled layouts, edit fields and the glyph
// store, together with SDL's and SDL_ttf's headers.
// - Declares no name of the library's helpers: every name it adds begins
//   with WB_ or WORDBLIT_ or holds Wordblit, so that it meets none of a
//   game's own (SCREEN_WIDTH, GetPixel, MakeRect, COLOR_RED, ...).
// - Linking what it declares pulls in none of the helpers' code.
// - Installed as <wordblit/text.h>; <wordblit/wordblit.h> includes it with
//   the helpers.
#ifndef WORDBLIT_TEXT_H
#define WORDBLIT_TEXT_H

#include <SDL.h>
#include <SDL_ttf.h>

#include "text/wordblit.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"
#include "text/wordblit_field.h"
#include "text/wordblit_glyphs.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

#endif
