// What WordblitBox makes of its arguments, shared with the cache that keeps
// its blocks. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_INTERNAL_BOX_REQUEST_H
#define WORDBLIT_TEXT_INTERNAL_BOX_REQUEST_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "text/internal/text_block.h"

namespace box_request {

// The refusals that concern neither the destination nor the mode: a null
// font, empty text, a negative wrap width, lines less than one row apart.
// Each sets SDL's error (naming `caller`) and gives false; otherwise *step
// is the distance between lines.
bool Acceptable(const char* caller, TTF_Font* font, const std::string& text,
                int wrapWidth, int lineSpacing, long long* step);

// The lines of the text as the flags and the wrap width make them.
text_block::Layout LayOut(TTF_Font* font, std::string text, int flags,
                          int wrapWidth, long long step);

// How WordblitBox draws for these flags.
text_block::Pen PenFor(SDL_Color fg, SDL_Color bg, int flags);

}  // namespace box_request

#endif
