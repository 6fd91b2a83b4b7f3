// A styled text's layers as a draw shows them, recorded in one walk before
// anything is painted: every glyph of every layer of every shown line, and
// every decoration, placed in the block, each with its layer and owner.
// Internal to src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_RECORD_H
#define WORDBLIT_TEXT_PAINT_STYLED_RECORD_H

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/paint/block_lines.h"
#include "text/paint/drawing_mode.h"
#include "text/paint/glyph_record.h"
#include "text/paint/styled_layer.h"
#include "text/styled/styled.h"

namespace wordblit::detail {

// A glyph of one layer: its rendering cut to its line (see GlyphPut), its
// values' (0, 0) at block column glyph.x and row glyph.y of the surface the
// rows are drawn into; the rendering holds `bytes` values from there.
struct StyledGlyphPut {
  GlyphPut glyph;
  Uint32 owner;
  StyledLayerIndex layer;
  std::size_t bytes;
};

// A decoration's row of full coverage: `count` pixels from block column x
// of row y.
struct StyledRunPut {
  long long x, y;
  int count;
  Uint32 owner;
  StyledLayerIndex layer;
};

// A shown line: the rows its glyphs and runs reach, [top, bottom) (empty
// for a line with none; a moved shadow's rows included), and where its
// glyphs, runs and owners end in the record.
struct StyledLinePut {
  long long top, bottom;
  std::size_t glyphs, runs, owners;
};

// An owner is one piece of a line at one of its places, in one layer, in
// one colour: values of one owner are or-ed (see LayerCoverage). Each has
// its colour id, its layer and the rows its glyphs and runs reach,
// [top, bottom) (empty: none).
struct StyledOwner {
  Uint16 colour;
  StyledLayerIndex layer;
  long long top, bottom;
};

// A shadow that is another layer moved by (dx, dy): with an outline the
// outline's (both have the outline's glyphs, one colour to a piece), else
// the text's where every run has one colour (so that the text too has one
// owner to a piece). None of its glyphs or runs are recorded: those of
// layer `of` stand for them, and its pixels take the colour of `owner`
// (an owner of the shadow's colour that nothing is put with).
struct StyledMovedShadow {
  bool moved = false;
  StyledLayerIndex of = kTextLayer;
  long long dx = 0, dy = 0;
  Uint32 owner = 0;
};

// Owners are numbered from 0 in the order they are first met, a line's
// after those of the lines before it.
struct StyledRecord {
  std::vector<StyledGlyphPut> glyphs;
  std::vector<StyledRunPut> runs;
  std::vector<StyledLinePut> lines;
  std::vector<StyledOwner> owners;
  // Which layers hold anything.
  bool shadow = false, outline = false;
  StyledMovedShadow moved;
};

// Colour ids: 0 the draw's fg, then the runs' colours (from 1), the
// outline's and the shadow's.
struct StyledColourIds {
  Uint16 outline, shadow;
};
StyledColourIds ColourIdsOf(const StyledText& styled);

// Records the layers of the shown lines (layout.styled), in the glyphs the
// mode draws (anti-aliased or solid), every glyph rendered now. False, with
// SDL's error set, when a glyph cannot be rendered: nothing should then be
// drawn. The record is kept between calls for its buffers
// (TheStyledRecord).
bool RecordStyled(const BlockLines& lines, const DrawingMode& mode,
                  StyledRecord* record);

// The record a draw fills, emptied by RecordStyled.
StyledRecord& TheStyledRecord();

}  // namespace wordblit::detail

#endif
