/*
 * Makes a new surface for the requested rows of a text block and paints the excerpt's lines into
 * it. DrawBlock fills the surface first, then hands it to one of three painters, depending on
 * whether the layout carries styled text, a glyph set or neither. A surface whose painting fails
 * is dropped and null returned. The other functions settle the background colour, the x positions
 * of a line, the range and height of the lines shown, and whether lines can overlap.
 */
#include "text/paint/block.h"

#include <algorithm>

#include "gfx/internal/display_values.h"
#include "gfx/internal/surface_copy.h"
#include "text/paint/block_painters.h"
#include "text/paint/block_surfaces.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

// Fills the block with the pen's background (the bytes FillSurface would
// write); a transparent one also becomes the colour key.
void PaintBackground(SDL_Surface* block, const Pen& pen) {
  const Uint32 pixel = MapRgb(block->format, Background(pen));
  surface_copy::Fill(block, pixel);
  if (pen.transparent) {
    SDL_SetColorKey(block, SDL_SRCCOLORKEY | SDL_RLEACCEL, pixel);
  }
}

// The block filled as the pen asks: the background, or for per-pixel alpha
// fg at alpha 0 everywhere.
SurfacePtr NewBlock(const Layout& layout, Rows rows,
                    const SDL_PixelFormat* format, const Pen& pen) {
  // This path never reads format, so it may be null here.
  if (pen.perPixelAlpha) {
    SurfacePtr block =
        CreateSurface(layout.BlockWidth(), rows.count, 32, kBlendedR, kBlendedG,
                      kBlendedB, kBlendedA);

    if (block) {
      surface_copy::Fill(block.get(), SDL_MapRGBA(block->format, pen.fg.r,
                                                  pen.fg.g, pen.fg.b, 0));
    }
    return block;
  }
  SurfacePtr block = CreateBlock(format, layout.BlockWidth(), rows.count);

  if (block) PaintBackground(block.get(), pen);
  return block;
}

}  // namespace

// A transparent background equal to fg would key out the text too, so another colour stands in: fg
// and bg both (255, 0, 0) give black, both (0, 0, 0) give white.
SDL_Color Background(const Pen& pen) {
  if (pen.transparent && SameRgb(pen.fg, pen.bg)) {
    return SameRgb(pen.fg, kBlack) ? kWhite : kBlack;
  }
  return pen.bg;
}

LinePlaces PlacesOf(const Pen& pen, int blockWidth, int lineWidth) {
  LinePlaces places;
  if (pen.left) places.x[places.count++] = 0;
  // The halves are rounded down separately: widths 100 and 51 give 50 - 25 = 25, where halving the
  // difference would give 24.
  if (pen.center) places.x[places.count++] = blockWidth / 2 - lineWidth / 2;
  if (pen.right) places.x[places.count++] = blockWidth - lineWidth;
  return places;
}

std::size_t Excerpt::End(const Layout& layout) const {
  const std::size_t lines = layout.lines.size();
  if (first >= lines) return first;
  // Comparing with lines - first avoids overflow in first + count; with 5 lines, first 3 and count
  // 4, the end is 5.
  return count == kAll || count > lines - first ? lines : first + count;
}

long long Excerpt::Height(const Layout& layout) const {
  const std::size_t end = End(layout);
  if (end <= first) return 0;
  return LineY(layout, end - 1) + layout.lines[end - 1].height +
         layout.marginTop + layout.marginBottom;
}

bool LinesApart(const Layout& layout, const Excerpt& excerpt, const Pen& pen) {
  // With several places, each line is painted more than once on the same rows.
  const int places = int{pen.left} + int{pen.center} + int{pen.right};
  if (places > 1) return false;
  long long bottom = 0;  // the lowest row drawn so far, plus one
  bool any = false;
  const std::size_t end = excerpt.End(layout);
  for (std::size_t i = excerpt.first; i < end; ++i) {
    if (layout.lines[i].width == 0) continue;
    const long long top = layout.LineY(i);
    // Lines may touch but not share a row: after rows 0 to 19, a top of 20 passes and 18 fails.
    if (any && top < bottom) return false;
    bottom = std::max(bottom, top + layout.lines[i].height);
    any = true;
  }
  return true;
}

bool SdlMakesSurfaceOf(long long width, long long height) {
  if (width < 16384 && height < 65536) return true;
  SetError("Text block of %lld x %lld pixels is too large", width, height);
  return false;
}

SurfacePtr DrawBlock(TTF_Font* font, const Layout& layout,
                     const Excerpt& excerpt, Rows rows,
                     const SDL_PixelFormat* format, const Pen& pen) {
  SurfacePtr block = NewBlock(layout, rows, format, pen);
  if (!block) return nullptr;
  const BlockLines lines{font, layout, excerpt, rows};
  if (layout.styled != nullptr) {
    if (PaintStyled(block.get(), lines, pen)) return block;
    return nullptr;
  }
  if (layout.glyphs != nullptr) {
    switch (PaintWithGlyphs(block.get(), lines, pen)) {
      case Painted::kDone: return block;
      case Painted::kFailed: return nullptr;
      case Painted::kGlyphFailed: break;
    }
    // A glyph SDL_ttf cannot render alone: its line renderer paints all.
    block = NewBlock(layout, rows, format, pen);
    if (!block) return nullptr;
  }
  if (!PaintWithSdlTtf(block.get(), lines, pen)) return nullptr;
  return block;
}

}  // namespace wordblit::detail
