// The glyph store and what is built on it: each font's glyphs in each
// setting, rendered once and kept with their metrics and kerning, the line
// model that places them as SDL_ttf's pen does, and their pixels cut to a
// line. The interface of src/text/glyphs. Internal to the library; not
// installed.
#ifndef WORDBLIT_TEXT_GLYPHS_GLYPHS_H
#define WORDBLIT_TEXT_GLYPHS_GLYPHS_H

#include "text/glyphs/font_identity.h"
#include "text/glyphs/glyph_runs.h"
#include "text/glyphs/glyph_set.h"
#include "text/glyphs/glyph_store.h"
#include "text/glyphs/line_model.h"

#endif
