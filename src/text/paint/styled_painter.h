// The painter of a styled text's lines: for each line its layers (shadow,
// outline, text), each glyph in its run's colour, recorded (solid glyphs)
// or composed over a band and put on the target. Internal to
// src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_PAINTER_H
#define WORDBLIT_TEXT_PAINT_STYLED_PAINTER_H

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/paint/block_lines.h"
#include "text/paint/block_painters.h"
#include "text/paint/styled_colours.h"
#include "text/paint/styled_layer.h"
#include "text/styled/styled.h"

namespace wordblit::detail {

class StyledPainter {
 public:
  // Paints for targets of `format`, the lines' block's width and rows.
  StyledPainter(const BlockLines& lines, const DrawingMode& mode,
                const SDL_PixelFormat* format);

  // Solid glyphs: every line's layers recorded, nothing written; false,
  // with SDL's error set, when a glyph cannot be rendered.
  bool Record() { return PaintLines(); }
  // Solid glyphs: what Record kept, written onto the target.
  void WriteOnto(const BlockTarget& target) const {
    layer_->Replay(target, solidPixels_);
  }
  // The pixels solid glyphs are written in.
  const std::vector<Uint32>& SolidPixels() const { return solidPixels_; }

  // Any glyphs: the lines painted onto the target, line by line.
  bool PaintOnto(const BlockTarget& target);

 private:
  // One layer of a line: which glyphs, moved by how much, in which colour
  // id (0: each glyph its run's).
  struct LayerOf {
    bool outline;
    int dx, dy;
    Uint16 colour;
  };

  bool PaintLines();
  bool PaintLine(std::size_t i, long long y, const LinePlaces& places);
  bool PaintLayer(std::size_t i, const LinePlaces& places, LayerOf layer);
  bool PaintPiece(std::size_t i, const LinePiece& piece,
                  const LinePlaces& places, LayerOf layer);
  bool PutGlyphs(std::size_t i, const LinePiece& piece, const LineSize& size,
                 int left, int top, LayerOf layer);
  void ClearBand();
  Uint16 ColourOf(StyledSource& runs, const char* at);
  // Decorations (styled_decorations.cpp).
  void Decorate(std::size_t i, const LinePiece& piece, int left, int top,
                const LineSize& size, LayerOf layer);
  void DecorateWith(int line, std::size_t i, const LinePiece& piece, int left,
                    int top, const LineSize& size, LayerOf layer);
  // The band put on the target (styled_emit.cpp).
  void Emit();
  template <int depth>
  void EmitRow(int row, long long left, long long right);
  // The layer just painted put on the target's opaque pixels.
  void EmitLayer();

  const SDL_PixelFormat* format_;
  const int width_;
  const BlockTarget* target_ = nullptr;  // of PaintOnto, for Emit
  const BlockLines& lines_;
  const DrawingMode& mode_;
  const StyledGlyphs& call_;
  const StyledText& styled_;
  const bool solid_;
  // Anti-aliased glyphs over the opaque pixels of a block: each layer is
  // put on them in turn, as it is painted; otherwise (per-pixel alpha) the
  // layers are composed over a band first.
  const bool opaque_;
  const GlyphKind kind_;
  // The block's background, and its pixel.
  SDL_Color background_;
  Uint32 backgroundPixel_ = 0;
  std::vector<SDL_Color> colours_;
  std::vector<Uint32> solidPixels_;

  Uint16 outlineId_ = 0, shadowId_ = 0;
  long long bandTop_ = 0;
  int bandHeight_ = 0;
  std::vector<Rgba> band_;
  Touched covered_;  // of the band
  LayerLease layer_;
  PixelCache pixels_;
  bool decorated_ = false;  // some run is underlined or struck through
  const char* colourAt_ = nullptr;
  Uint16 colour_ = 0;
};

}  // namespace wordblit::detail

#endif
