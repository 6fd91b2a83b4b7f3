// The glyphs of the lines a draw shows, each cut to its line and placed on
// the target, recorded in one walk before anything is written. Internal to
// src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_GLYPH_RECORD_H
#define WORDBLIT_TEXT_PAINT_GLYPH_RECORD_H

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/paint/block_lines.h"
#include "text/paint/drawing_mode.h"
#include "text/paint/line_painter.h"

namespace wordblit::detail {

// A glyph's rendering cut to its line: rows [top, bottom) and columns
// [left, right) of `values` (`pitch` a row), whose (0, 0) lies at (x, y) of
// its line.
struct GlyphPut {
  const Uint8* values;
  int pitch;
  long long x, y;
  int left, right, top, bottom;
};

// A piece of a line at one of its places: its glyphs [first, end) of the
// record, the line as SDL_ttf draws it, and where the line's (0, 0) lands.
struct PiecePut {
  std::size_t first, end;
  LineText text;
  long long x, y;
  // Two of its glyphs' rectangles meet: their values are or-ed where they
  // overlap, as SDL_ttf or-s a line's glyphs.
  bool overlaps;
};

struct GlyphRecord {
  std::vector<GlyphPut> glyphs;
  std::vector<PiecePut> pieces;
};

// Records the glyphs of every piece of every shown line, at each of its
// places, in their `kind` of rendering; the block's (0, 0) lands on the
// target's (left, top). False, with SDL's error set, when a glyph cannot
// be rendered: nothing should then be drawn. The record is kept between
// calls for its buffers (TheGlyphRecord).
bool RecordGlyphs(const BlockLines& lines, const DrawingMode& mode,
                  GlyphKind kind, long long left, long long top,
                  GlyphRecord* record);

// The record a draw fills, emptied by RecordGlyphs.
GlyphRecord& TheGlyphRecord();

}  // namespace wordblit::detail

#endif
