// Lines painted from the glyph store: each piece of a line composed from
// its glyphs straight into the block, as SDL_ttf's line renderer and SDL's
// blit of its rendering would paint it.
#include <algorithm>
#include <vector>

#include "gfx/internal/display_values.h"
#include "text/glyphs/glyphs.h"
#include "text/paint/block_painters.h"
#include "text/paint/block_surfaces.h"
#include "text/paint/line_painter.h"
#include "text/paint/palette_map.h"

namespace wordblit::detail {
namespace {

LineText TextOf(const BlockLines& lines, const LinePiece& piece) {
  return {piece.begin,           piece.end,
          lines.lineSet.utf8,    piece.size,
          lines.lineSet.tabular, lines.lineSet.hides};
}

LinePlace WholeOf(SDL_Surface* surface, long long x, long long y) {
  return {
      surface,
      x,
      y,
      {0, 0, static_cast<Uint16>(surface->w), static_cast<Uint16>(surface->h)}};
}

// Calls paint(piece, canvas) for every piece of every line, with the
// piece's anti-aliased glyphs composed into the store's canvas when
// `compose`; a failure says which line.
template <typename Paint>
Painted ForEachPiece(const BlockLines& lines, const DrawingMode& mode,
                     bool compose, Paint&& paint) {
  std::vector<Uint8>& canvas = TheGlyphStore().Canvas();
  GlyphSet& set = *lines.lineSet.glyphs;
  Painted failure = Painted::kDone;
  lines.ForEach(mode,
                [&](std::size_t i, long long y, const LinePlaces& places) {
                  return lines.ForEachPiece(i, [&](const LinePiece& piece) {
                    const LineText text = TextOf(lines, piece);
                    if (compose && !ComposeLine(set, text, canvas)) {
                      ReportLineFailed(i);
                      failure = Painted::kGlyphFailed;
                      return false;
                    }
                    if (compose && mode.glyphs == Glyphs::kBlended) {
                      FadeCoverage(canvas.data(), canvas.size(), mode.fade);
                    }
                    failure = paint(text, places, piece.x, y, canvas);
                    if (failure == Painted::kGlyphFailed) ReportLineFailed(i);
                    return failure == Painted::kDone;
                  });
                });
  return failure;
}

Painted PaintSolid(SDL_Surface* block, const BlockLines& lines,
                   const DrawingMode& mode) {
  const PaletteMap* map =
      PaletteMapFor(block->format, PaletteKind::kSolid, mode.fg, mode.bg);
  if (map == nullptr) return Painted::kFailed;
  GlyphSet& set = *lines.lineSet.glyphs;
  return ForEachPiece(
      lines, mode, false,
      [&](const LineText& text, const LinePlaces& places, int x, long long y,
          std::vector<Uint8>&) {
        for (int c = 0; c < places.count; ++c) {
          if (!PaintSolidLine(set, text, WholeOf(block, places.x[c] + x, y),
                              map->pixel[1], KeyRule())) {
            return Painted::kGlyphFailed;
          }
        }
        return Painted::kDone;
      });
}

// Shaded glyphs, and blended ones drawn as SDL blends them over the
// background alone (see PaletteKind): each piece's values mapped to pixels.
Painted PaintMapped(SDL_Surface* block, const BlockLines& lines,
                    const DrawingMode& mode, PaletteKind kind) {
  const PaletteMap* map =
      PaletteMapFor(block->format, kind, mode.fg, Background(mode));
  if (map == nullptr) return Painted::kFailed;
  return ForEachPiece(lines, mode, true,
                      [&](const LineText& text, const LinePlaces& places, int x,
                          long long y, std::vector<Uint8>& canvas) {
                        for (int c = 0; c < places.count; ++c) {
                          PutShadedLine(canvas, text,
                                        WholeOf(block, places.x[c] + x, y),
                                        *map, KeyRule());
                        }
                        return Painted::kDone;
                      });
}

// Blended glyphs on an opaque block are blended by SDL's blit, whose
// arithmetic differs between the two SDL 1.2 libraries. Where the lines lie
// apart, on a block without an alpha channel, each pixel is blended over
// the background alone, and SDL's own results for the 256 alphas are used
// (PaintMapped). Otherwise each piece is composed into a surface like
// SDL_ttf's blended line surface, of the piece's own size (SDL's blitters
// take different paths for rows of other alignments, which write the unused
// byte of a 32-bit pixel differently), and blitted from there.
Painted PaintBlended(SDL_Surface* block, const BlockLines& lines,
                     const DrawingMode& mode) {
  if (block->format->Amask == 0 &&
      LinesApart(lines.lineSet, lines.shown, lines.rows, mode)) {
    return PaintMapped(block, lines, mode, PaletteKind::kBlendedOverBackground);
  }
  const Uint32 colour = static_cast<Uint32>(mode.fg.r) << 16 |
                        static_cast<Uint32>(mode.fg.g) << 8 | mode.fg.b;
  BlitTarget target(block);
  return ForEachPiece(
      lines, mode, true,
      [&](const LineText& text, const LinePlaces& places, int x, long long y,
          std::vector<Uint8>& canvas) {
        const SurfacePtr rendered =
            CreateSurface(text.size.width, text.size.height, 32, kBlendedR,
                          kBlendedG, kBlendedB, kBlendedA);
        if (!rendered) return Painted::kFailed;
        PutBlendedLine(canvas, text, rendered.get(), colour);
        int row = static_cast<int>(y);
        SDL_Surface* surface = target.For(&row);
        if (surface == nullptr) return Painted::kFailed;
        for (int c = 0; c < places.count; ++c) {
          BlitWhole(rendered.get(), surface, places.x[c] + x, row);
        }
        return Painted::kDone;
      });
}

Painted PaintAlpha(SDL_Surface* block, const BlockLines& lines,
                   const DrawingMode& mode) {
  return ForEachPiece(lines, mode, true,
                      [&](const LineText& text, const LinePlaces& places, int x,
                          long long y, std::vector<Uint8>& canvas) {
                        for (int c = 0; c < places.count; ++c) {
                          PutAlphaLine(canvas, text,
                                       WholeOf(block, places.x[c] + x, y));
                        }
                        return Painted::kDone;
                      });
}

}  // namespace

Painted PaintWithGlyphs(SDL_Surface* block, const BlockLines& lines,
                        const DrawingMode& mode) {
  if (mode.perPixelAlpha) return PaintAlpha(block, lines, mode);
  switch (mode.glyphs) {
    case Glyphs::kShaded:
      return PaintMapped(block, lines, mode, PaletteKind::kShaded);
    case Glyphs::kBlended: return PaintBlended(block, lines, mode);
    case Glyphs::kSolid: break;
  }
  return PaintSolid(block, lines, mode);
}

}  // namespace wordblit::detail
