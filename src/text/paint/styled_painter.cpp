// Lines of a styled text painted in layers: the shadow, the outline and the
// text, each glyph in its run's colour, composed over the block.
#include "text/paint/styled_painter.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "gfx/internal/display_values.h"

namespace wordblit::detail {

StyledPainter::StyledPainter(const BlockLines& lines, const DrawingMode& mode,
                             const SDL_PixelFormat* format)
    : format_(format),
      width_(static_cast<int>(lines.lineSet.BlockWidth())),
      lines_(lines),
      mode_(mode),
      call_(*lines.lineSet.styled),
      styled_(call_.styled()),
      solid_(mode.glyphs == Glyphs::kSolid),
      opaque_(!solid_ && !mode.perPixelAlpha),
      kind_(solid_ ? GlyphKind::kMono : GlyphKind::kGray),
      background_(Background(mode)),
      backgroundPixel_(MapRgb(format, background_)) {
  // Colour ids: 0 the draw's fg, then the runs' colours, the outline's and
  // the shadow's.
  colours_.push_back(mode.fg);
  for (const SDL_Color& c : styled_.Colours()) colours_.push_back(c);
  outlineId_ = static_cast<Uint16>(colours_.size());
  colours_.push_back(styled_.outlineColor());
  shadowId_ = static_cast<Uint16>(colours_.size());
  colours_.push_back(styled_.shadowColor());
  // A solid layer's pixels are its colours, each mapped once.
  if (solid_) {
    for (const SDL_Color& c : colours_) {
      solidPixels_.push_back(MapRgb(format_, c));
    }
  }
  constexpr int kDecorations = TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH;
  for (std::size_t r = 0; r < styled_.RunCount(); ++r) {
    if ((call_.StyleOfRun(r) & kDecorations) != 0) decorated_ = true;
  }
}

bool StyledPainter::PaintOnto(const BlockTarget& target) {
  if (solid_) {
    if (!Record()) return false;
    WriteOnto(target);
    return true;
  }
  target_ = &target;
  return PaintLines();
}

// Each line's layers, recorded (solid glyphs) or composed and put on the
// target (the others).
bool StyledPainter::PaintLines() {
  return lines_.ForEach(
      mode_, [&](std::size_t i, long long y, const LinePlaces& places) {
        return PaintLine(i, y, places);
      });
}

// The band of block rows a line's layers reach: from its top less the top
// margin, as tall as the line and both margins.
bool StyledPainter::PaintLine(std::size_t i, long long y,
                              const LinePlaces& places) {
  const LineSet& lineSet = lines_.lineSet;
  const int top = lineSet.marginTop;
  bandTop_ = y - top;
  bandHeight_ = lineSet.lines[i].height + top + lineSet.marginBottom;
  const bool banded = !solid_ && !opaque_;
  if (banded) ClearBand();
  const int outline = styled_.outline();
  // Bottom to top: the shadow (of the outline, if there is one), the
  // outline, the text.
  if (styled_.HasShadow() &&
      !PaintLayer(i, places,
                  {outline > 0, styled_.shadowX() - outline,
                   styled_.shadowY() - outline, shadowId_})) {
    return false;
  }
  if (outline > 0 &&
      !PaintLayer(i, places, {true, -outline, -outline, outlineId_})) {
    return false;
  }
  if (!PaintLayer(i, places, {false, 0, 0, 0})) return false;
  if (banded) Emit();
  return true;
}

// One layer of line i at each of its places, moved by (dx, dy): the outline
// layer's glyphs or the text's, in their run's colours or all in one, with
// the layer's decorations.
bool StyledPainter::PaintLayer(std::size_t i, const LinePlaces& places,
                               LayerOf layer) {
  layer_->Record(solid_);
  layer_->Reset(width_, bandHeight_, bandTop_);
  colourAt_ = nullptr;
  const bool ok = lines_.ForEachPiece(i, [&](const LinePiece& piece) {
    return PaintPiece(i, piece, places, layer);
  });
  if (!ok) return false;
  if (solid_) {
    // A solid layer's pixels are its colours over whatever lies below.
    layer_->EndBatch();
  } else if (opaque_) {
    EmitLayer();
  } else {
    layer_->Over(band_, covered_, colours_, solid_);
  }
  return true;
}

// One piece of a line in one layer, at each of the line's places. The
// outline layer's own line: its outlined glyphs measure larger, so they
// are placed and measured in one walk and drawn from there.
bool StyledPainter::PaintPiece(std::size_t i, const LinePiece& piece,
                               const LinePlaces& places, LayerOf layer) {
  const LineSet& lineSet = lines_.lineSet;
  LineSize size = piece.size;
  if (layer.outline) {
    std::vector<PlacedGlyph>& placed = layer_->Placed();
    placed.clear();
    StyledSource glyphs(call_, lineSet.LineText(i), lineSet.lines[i].source,
                        true);
    size = MeasureLine(glyphs, piece.begin, piece.end, lineSet.utf8,
                       piece.size.height,
                       [&](const PlacedGlyph& g) { placed.push_back(g); });
    if (!size.known) {
      ReportLineFailed(i);
      return false;
    }
  }
  const int top = lineSet.marginTop + layer.dy;
  for (int p = 0; p < places.count; ++p) {
    const int left = places.x[p] + piece.x + layer.dx;
    if (!PutGlyphs(i, piece, size, left, top, layer)) {
      ReportLineFailed(i);
      return false;
    }
    if (decorated_) Decorate(i, piece, left, top, size, layer);
  }
  return true;
}

// The glyphs of a piece put into the layer with the line's (0, 0) at the
// band's (left, top). False when a glyph cannot be rendered.
bool StyledPainter::PutGlyphs(std::size_t i, const LinePiece& piece,
                              const LineSize& size, int left, int top,
                              LayerOf layer) {
  const LineSet& lineSet = lines_.lineSet;
  const char* base = lineSet.LineText(i);
  const std::size_t source = lineSet.lines[i].source;
  StyledSource runs(call_, base, source);
  const auto put = [&](const ClippedGlyph& g) {
    const Uint16 c =
        layer.colour != 0 ? layer.colour : ColourOf(runs, g.placed->at);
    if (solid_) {
      layer_->PutGlyph(g, left, top, c);
      return;
    }
    ForEachRowOf(g, [&](const Uint8* values, int count, int x, int y) {
      layer_->Put(left + x, top + y, values, count, c);
    });
  };
  if (!layer.outline) {
    StyledSource glyphs(call_, base, source);
    return ForEachClippedGlyph(glyphs, piece.begin, piece.end, lineSet.utf8,
                               kind_, size.width, size.height, put);
  }
  const int ascent = call_.ascent();
  for (const PlacedGlyph& g : layer_->Placed()) {
    if (!ClipGlyph(g, kind_, ascent, size.width, size.height, put)) {
      return false;
    }
  }
  return true;
}

// The band emptied, as tall as the line's: only what the last line covered
// is cleared.
void StyledPainter::ClearBand() {
  const int w = width_;
  for (int y = covered_.y0; y < covered_.y1 && !covered_.Empty(); ++y) {
    std::fill_n(
        band_.begin() + static_cast<std::ptrdiff_t>(y) * w + covered_.x0,
        covered_.x1 - covered_.x0, Rgba{0, 0, 0, 0});
  }
  covered_ = Touched();
  const std::size_t size = static_cast<std::size_t>(w) * bandHeight_;
  if (band_.size() < size) band_.resize(size, Rgba{0, 0, 0, 0});
}

// The colour id of the character at `at` (its run's), looked up once for all
// the rows of its glyph.
Uint16 StyledPainter::ColourOf(StyledSource& runs, const char* at) {
  if (at != colourAt_) {
    colourAt_ = at;
    colour_ = static_cast<Uint16>(styled_.Run(runs.RunOf(at)).colour + 1);
  }
  return colour_;
}

bool PaintStyled(SDL_Surface* block, const BlockLines& lines,
                 const DrawingMode& mode) {
  const BlockTarget whole{block, 0, 0, RectAt(0, 0, block->w, block->h),
                          block->h};
  return StyledPainter(lines, mode, block->format).PaintOnto(whole);
}

SolidStyledPaint::SolidStyledPaint(const BlockLines& lines,
                                   const DrawingMode& mode,
                                   const SDL_PixelFormat* format)
    : painter_(std::make_unique<StyledPainter>(lines, mode, format)) {}

SolidStyledPaint::~SolidStyledPaint() = default;

bool SolidStyledPaint::Record() { return painter_->Record(); }

const std::vector<Uint32>& SolidStyledPaint::Pixels() const {
  return painter_->SolidPixels();
}

void SolidStyledPaint::WriteOnto(const BlockTarget& target) const {
  painter_->WriteOnto(target);
}

}  // namespace wordblit::detail
