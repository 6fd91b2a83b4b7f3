#include "text/cache/hit_drawing.h"

namespace wordblit::detail {

HitDrawing HitDrawingFor(const DrawingMode& mode) {
  // Each entry: opaque, then transparent.
  switch (mode.glyphs) {
    case Glyphs::kSolid:
      return mode.transparent ? HitDrawing::kBlit : HitDrawing::kBlit;
    case Glyphs::kShaded:
      return mode.transparent ? HitDrawing::kBlit : HitDrawing::kBlit;
    case Glyphs::kBlended:
      return mode.transparent ? HitDrawing::kBlit : HitDrawing::kBlit;
  }
  return HitDrawing::kBlit;
}

}  // namespace wordblit::detail
