// Styled text: runs of colour and style over a text, fallback fonts,
// outline, shadow and tabular digits, the glyph sets that draw them, and
// the markup they may be written in. The interface of src/text/styled.
// Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_STYLED_STYLED_H
#define WORDBLIT_TEXT_STYLED_STYLED_H

#include "text/styled/markup.h"
#include "text/styled/styled.h"
#include "text/styled/styled_glyphs.h"
#include "text/styled/styled_source.h"

#endif
