// The whole library in one header: the text API (text.h: the printers and
// their flags, the cache of rendered text, layouts, styled layouts, edit
// fields, the glyph store), display settings and colours, rectangle tests,
// pixel access, the pixel collision test and the string and number helpers,
// together with SDL's and SDL_ttf's headers. Installed as
// <wordblit/wordblit.h>; the headers it includes lie beside it
// (<wordblit/text.h>, <wordblit/gfx/display.h> and so on) and may also be
// included one by one. The helpers' names carry no prefix (SCREEN_WIDTH,
// GetPixel, MakeRect, ...): a game with names of its own like them includes
// <wordblit/text.h> instead.
#ifndef WORDBLIT_WORDBLIT_H
#define WORDBLIT_WORDBLIT_H

#include <SDL.h>
#include <SDL_ttf.h>

#include "gfx/collision.h"
#include "gfx/display.h"
#include "gfx/pixels.h"
#include "gfx/rect_tests.h"
#include "text.h"
#include "util/string_helpers.h"

#endif
