// A reference for the text printers' pixels: SDL_ttf's own rendering of
// each line, composed into the block a text box makes (no wrapping), with
// bare SDL and SDL_ttf calls only.
//
// Where SDL_ttf writes a glyph's pixels outside the line's surface (an
// outlined glyph a pixel wider than the line runs past the row's end into
// the next row; a mark reaching left of the line's start writes before the
// row), only the pixels inside the line count: each line is rendered with
// spaces before and after it, which give those pixels room inside the
// surface, and the line's own columns are taken out of it.
#ifndef WORDBLIT_TESTS_SUPPORT_REFERENCE_BLOCK_H
#define WORDBLIT_TESTS_SUPPORT_REFERENCE_BLOCK_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "support/sdl_fixture.h"

enum class Mode { kSolid, kShaded, kBlended, kTransparentBlended };
extern const Mode kModes[4];

// The printer flags of a mode.
int FlagsOf(Mode mode);

// The "\n"-separated pieces of a text.
std::vector<std::string> Lines(const std::string& text);

// SDL_ttf's rendering of a line (mode's glyphs, fg over bg), with spaces
// around it: `padded`, and the column `from` in it where the line's own
// surface, width x height as TTF_Size* measures the line, would begin.
// Null `padded` for a line of zero width.
struct ReferenceLine {
  SurfacePtr padded;
  int from = 0;
  int width = 0, height = 0;
};
ReferenceLine RenderReference(TTF_Font* font, const std::string& line,
                              bool utf8, Mode mode, SDL_Color fg, SDL_Color bg);

// Blits the line's own surface, as SDL_ttf's blit of it would, onto dest
// with its top-left at (x, y).
void BlitReference(const ReferenceLine& line, SDL_Surface* dest, int x, int y);

// The block WordblitBox makes of `text` (no wrapping; the alignments in
// `aligns`) in `format` (not used for kTransparentBlended), fg glyphs over
// bg, composed from SDL_ttf's renderings of its lines. With `fade`, blended
// lines are composed with each alpha a made (a (255 - fade) + 127) / 255.
SurfacePtr ComposeReference(TTF_Font* font, const std::string& text, bool utf8,
                            Mode mode, const SDL_PixelFormat* format,
                            int aligns, SDL_Color fg, SDL_Color bg,
                            Uint8 fade = 0);

#endif
