// The whole library in one header: the multi-line text printers and their
// flags, the cache of rendered text, display settings and colours,
// rectangle tests, pixel access, the pixel collision test and the string
// and number helpers, together with SDL's and SDL_ttf's headers. Installed
// as <wordblit/wordblit.h>; the headers it includes lie beside it
// (<wordblit/gfx/display.h> and so on) and may also be included one by one.
#ifndef WORDBLIT_WORDBLIT_H
#define WORDBLIT_WORDBLIT_H

#include <SDL.h>
#include <SDL_ttf.h>

#include "gfx/collision.h"
#include "gfx/display.h"
#include "gfx/pixels.h"
#include "gfx/rect_tests.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"
#include "text/wordblit_glyphs.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"
#include "util/string_helpers.h"

#endif
