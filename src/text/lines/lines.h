// Text laid out in lines: paragraphs, wrapping, tabs, and each line
// measured as SDL_ttf measures it, for the text box's arguments. The
// interface of src/text/lines. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_LINES_LINES_H
#define WORDBLIT_TEXT_LINES_LINES_H

#include "text/lines/box_lines.h"
#include "text/lines/justify.h"
#include "text/lines/kept_lines.h"
#include "text/lines/line_breaker.h"
#include "text/lines/line_limit.h"
#include "text/lines/line_set.h"

#endif
