#include "text/cache/hit_drawing.h"

namespace wordblit::detail {
namespace {

// One look: its glyphs, its background, and how its hits draw.
struct Choice {
  Glyphs glyphs;
  bool transparent;
  HitDrawing drawing;
};

// Blits everywhere: the blit of a kept block costs less than drawing its
// text again in every look, at 16 and 32 bits.
constexpr Choice kChoices[] = {
    {Glyphs::kSolid, false, HitDrawing::kBlit},
    {Glyphs::kSolid, true, HitDrawing::kBlit},
    {Glyphs::kShaded, false, HitDrawing::kBlit},
    {Glyphs::kShaded, true, HitDrawing::kBlit},
    {Glyphs::kBlended, false, HitDrawing::kBlit},
    {Glyphs::kBlended, true, HitDrawing::kBlit},
};

}  // namespace

HitDrawing HitDrawingFor(const DrawingMode& mode) {
  for (const Choice& choice : kChoices) {
    if (choice.glyphs == mode.glyphs &&
        choice.transparent == mode.transparent) {
      return choice.drawing;
    }
  }
  return HitDrawing::kBlit;
}

}  // namespace wordblit::detail
