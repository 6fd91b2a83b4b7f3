#include "text/paint/render_block.h"

#include <algorithm>

#include "gfx/internal/display_values.h"
#include "gfx/internal/surface_copy.h"
#include "text/paint/block_painters.h"
#include "text/paint/block_surfaces.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

// Fills the block with the mode's background (the bytes FillSurface would
// write); a transparent one also becomes the colour key.
void PaintBackground(SDL_Surface* block, const DrawingMode& mode) {
  const Uint32 pixel = MapRgb(block->format, Background(mode));
  surface_copy::Fill(block, pixel);
  if (mode.transparent) {
    SDL_SetColorKey(block, SDL_SRCCOLORKEY | SDL_RLEACCEL, pixel);
  }
}

// The block filled as the mode asks: the background, or for per-pixel alpha
// fg at alpha 0 everywhere.
SurfacePtr NewBlock(const LineSet& lineSet, Rows rows,
                    const SDL_PixelFormat* format, const DrawingMode& mode) {
  if (mode.perPixelAlpha) {
    SurfacePtr block =
        CreateSurface(lineSet.BlockWidth(), rows.count, 32, kBlendedR,
                      kBlendedG, kBlendedB, kBlendedA);

    if (block) {
      surface_copy::Fill(block.get(), SDL_MapRGBA(block->format, mode.fg.r,
                                                  mode.fg.g, mode.fg.b, 0));
    }
    return block;
  }
  SurfacePtr block = CreateBlock(format, lineSet.BlockWidth(), rows.count);

  if (block) PaintBackground(block.get(), mode);
  return block;
}

}  // namespace

bool SdlMakesSurfaceOf(long long width, long long height) {
  if (width < 16384 && height < 65536) return true;
  SetError("Text block of %lld x %lld pixels is too large", width, height);
  return false;
}

SurfacePtr RenderBlock(TTF_Font* font, const LineSet& lineSet,
                       const ShownLines& shown, Rows rows,
                       const SDL_PixelFormat* format, const DrawingMode& mode) {
  SurfacePtr block = NewBlock(lineSet, rows, format, mode);
  if (!block) return nullptr;
  const BlockLines lines{font, lineSet, shown, rows};
  if (lineSet.styled != nullptr) {
    if (PaintStyled(block.get(), lines, mode)) return block;
    return nullptr;
  }
  if (lineSet.glyphs != nullptr) {
    switch (PaintWithGlyphs(block.get(), lines, mode)) {
      case Painted::kDone: return block;
      case Painted::kFailed: return nullptr;
      case Painted::kGlyphFailed: break;
    }
    // A glyph SDL_ttf cannot render alone: its line renderer paints all.
    block = NewBlock(lineSet, rows, format, mode);
    if (!block) return nullptr;
  }
  if (!PaintWithSdlTtf(block.get(), lines, mode)) return nullptr;
  return block;
}

}  // namespace wordblit::detail
