// The walk that records a styled text's layers (see RecordStyled): each
// shown line's shadow, outline and text, each glyph in its run's colour,
// with the layers' underlines and strikethroughs. Internal to
// src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_RECORDER_H
#define WORDBLIT_TEXT_PAINT_STYLED_RECORDER_H

#include <SDL.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/paint/block_lines.h"
#include "text/paint/styled_record.h"
#include "text/styled/styled.h"

namespace wordblit::detail {

class StyledRecorder {
 public:
  StyledRecorder(const BlockLines& lines, const DrawingMode& mode,
                 StyledRecord* record);

  // False, with SDL's error set, when a glyph cannot be rendered.
  bool Record();

 private:
  // One layer of a line: which glyphs, moved by how much, in which colour
  // id (0: each glyph its run's).
  struct LayerOf {
    StyledLayerIndex index;
    bool outline;
    int dx, dy;
    Uint16 colour;
  };

  bool RecordLine(std::size_t i, long long y, const LinePlaces& places);
  StyledLinePut Extent(long long y) const;
  bool RecordLayer(std::size_t i, long long y, const LinePlaces& places,
                   LayerOf layer);
  bool RecordPiece(std::size_t i, long long y, const LinePiece& piece,
                   const LinePlaces& places, LayerOf layer);
  bool PutGlyphs(std::size_t i, const LinePiece& piece, const LineSize& size,
                 long long left, long long top, LayerOf layer);
  // A new owner for each colour from here: the next piece or place.
  void NextPiece() {
    owners_.clear();
    ownerColour_ = 0xFFFF;
  }
  Uint32 OwnerOf(Uint16 colour, StyledLayerIndex layer);
  void Reaches(Uint32 owner, long long top, long long bottom);
  Uint16 ColourOf(StyledSource& runs, const char* at);
  // Decorations (styled_decorations.cpp).
  void Decorate(std::size_t i, const LinePiece& piece, long long left,
                long long top, const LineSize& size, LayerOf layer);
  void DecorateWith(int line, std::size_t i, const LinePiece& piece,
                    long long left, long long top, const LineSize& size,
                    LayerOf layer);

  const BlockLines& lines_;
  const DrawingMode& mode_;
  const StyledGlyphs& call_;
  const StyledText& styled_;
  StyledRecord& record_;
  const GlyphKind kind_;
  const StyledColourIds ids_;
  bool decorated_ = false;  // some run is underlined or struck through
  bool oneColour_ = true;   // every run has one colour
  // The glyphs of the outline layer's line, placed in one walk.
  std::vector<PlacedGlyph> placed_;
  // The owners of the piece being recorded, by colour id.
  std::vector<std::pair<Uint16, Uint32>> owners_;
  Uint16 ownerColour_ = 0xFFFF;
  Uint32 owner_ = 0;
  const char* colourAt_ = nullptr;
  Uint16 colour_ = 0;
};

}  // namespace wordblit::detail

#endif
