#include "text/internal/block.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

#include "gfx/display.h"
#include "gfx/internal/surface_copy.h"
#include "text/internal/glyphs/glyph_store.h"
#include "text/internal/glyphs/line_painter.h"
#include "text/internal/glyphs/palette_map.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

// Gives a new surface what `format` has beyond its depth and channel masks
// that decides how pixels are mapped and blitted: a palette format's colours,
// and an opaque blit (no SDL_SRCALPHA) where the masks carry alpha.
void MatchFormat(SDL_Surface* surface, const SDL_PixelFormat* format) {
  if (format->palette != nullptr && surface->format->palette != nullptr) {
    int count = format->palette->ncolors;
    if (count > surface->format->palette->ncolors) {
      count = surface->format->palette->ncolors;
    }
    SDL_SetColors(surface, format->palette->colors, 0, count);
  }
  if ((surface->flags & SDL_SRCALPHA) != 0) {
    SDL_SetAlpha(surface, 0, SDL_ALPHA_OPAQUE);
  }
}

// A software surface of the given size and depth and masks, or null with
// SDL's error set. Sizes past int are refused here, before SDL sees them.
SurfacePtr CreateSurface(long long width, long long height, int depth,
                         Uint32 rmask, Uint32 gmask, Uint32 bmask,
                         Uint32 amask) {
  if (width > INT_MAX || height > INT_MAX) {
    SetError("Text block of %lld x %lld pixels is too large", width, height);
    return nullptr;
  }
  return SurfacePtr(SDL_CreateRGBSurface(0, static_cast<int>(width),
                                         static_cast<int>(height), depth, rmask,
                                         gmask, bmask, amask));
}

// A block in `format`'s depth and channel masks, matched to it as above.
SurfacePtr CreateBlock(const SDL_PixelFormat* format, long long width,
                       long long height) {
  SurfacePtr block =
      CreateSurface(width, height, format->BitsPerPixel, format->Rmask,
                    format->Gmask, format->Bmask, format->Amask);
  if (block) MatchFormat(block.get(), format);
  return block;
}

// The address of row y of a surface, the offset taken in std::ptrdiff_t:
// y * pitch passes INT_MAX on a tall, wide block.
Uint8* RowOf(const SDL_Surface* surface, long long y) {
  return static_cast<Uint8*>(surface->pixels) +
         static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

// SDL 1.2 positions blits with signed 16-bit coordinates, while a surface
// may be up to 65535 rows tall. Lines below row 32767 are drawn through a
// view: a surface over the block's own pixels from row kViewTop on.
constexpr int kViewTop = 32768;

// A surface sharing the block's pixels from row kViewTop down, in the same
// format. The block is a plain software surface (not yet RLE encoded), so
// its pixels stay valid without a lock. Null when SDL cannot make it.
SurfacePtr LowerView(SDL_Surface* block) {
  const SDL_PixelFormat* f = block->format;
  SurfacePtr view(SDL_CreateRGBSurfaceFrom(
      RowOf(block, kViewTop), block->w, block->h - kViewTop, f->BitsPerPixel,
      block->pitch, f->Rmask, f->Gmask, f->Bmask, f->Amask));
  if (view) MatchFormat(view.get(), f);
  return view;
}

// Fills the block with the pen's background (the bytes FillSurface would
// write); a transparent one also becomes the colour key.
void PaintBackground(SDL_Surface* block, const Pen& pen) {
  const Uint32 pixel = MapColor(block->format, Background(pen));
  surface_copy::Fill(block, pixel);
  // The key is the very pixel value just filled in, so it matches the background even where the
  // format rounds the colour.
  if (pen.transparent) {
    SDL_SetColorKey(block, SDL_SRCCOLORKEY | SDL_RLEACCEL, pixel);
  }
}

// Where a line at row y of the block is drawn: the block itself while SDL's
// coordinates reach, otherwise the lower view, made on first use. Null when
// the view cannot be made.
struct LineTarget {
  SDL_Surface* block;
  SurfacePtr lower;
};

SDL_Surface* TargetFor(LineTarget& target, int* y) {
  if (*y < kViewTop) return target.block;
  if (!target.lower) target.lower = LowerView(target.block);
  *y -= kViewTop;
  return target.lower.get();
}

// The glyphs of line `index` (its text `line`) as the pen draws them, or
// null, with SDL's error saying which line, when SDL_ttf renders none.
SurfacePtr RenderLine(TTF_Font* font, const char* line, std::size_t index,
                      const Pen& pen) {
  SDL_Surface* rendered = nullptr;
  switch (pen.glyphs) {
    case Glyphs::kBlended:
      rendered = pen.utf8 ? TTF_RenderUTF8_Blended(font, line, pen.fg)
                          : TTF_RenderText_Blended(font, line, pen.fg);
      break;
    case Glyphs::kShaded: {
      const SDL_Color bg = Background(pen);
      rendered = pen.utf8 ? TTF_RenderUTF8_Shaded(font, line, pen.fg, bg)
                          : TTF_RenderText_Shaded(font, line, pen.fg, bg);
      break;
    }
    case Glyphs::kSolid:
      rendered = pen.utf8 ? TTF_RenderUTF8_Solid(font, line, pen.fg)
                          : TTF_RenderText_Solid(font, line, pen.fg);
      break;
  }
  if (rendered == nullptr) {
    const std::string why = SDL_GetError();
    SetError("line %zu could not be rendered: %s", index + 1, why.c_str());
  }
  return SurfacePtr(rendered);
}

void BlitLineAt(SDL_Surface* rendered, SDL_Surface* surface, int x, int y) {
  SDL_Rect at = MakeRect(x, y, 0, 0);
  SDL_BlitSurface(rendered, nullptr, surface, &at);
}

// Renders each line that has a width and blits it once for every alignment
// the pen asks for. Lines are placed by the widths measured when the text
// was laid out. False, with SDL's error set, when a line cannot be rendered
// or placed (its view cannot be made).
bool DrawLines(SDL_Surface* block, TTF_Font* font, const Layout& layout,
               const Pen& pen) {
  LineTarget target{block, nullptr};
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (layout.lines[i].width == 0) continue;
    const SurfacePtr rendered = RenderLine(font, layout.LineText(i), i, pen);
    if (!rendered) return false;
    int y = static_cast<int>(layout.LineY(i));
    SDL_Surface* surface = TargetFor(target, &y);
    if (surface == nullptr) return false;
    const LinePlaces places =
        PlacesOf(pen, layout.width, layout.lines[i].width);
    for (int c = 0; c < places.count; ++c) {
      BlitLineAt(rendered.get(), surface, places.x[c], y);
    }
  }
  return true;
}

// The masks of TTF_RenderText_Blended's surfaces.
constexpr Uint32 kBlendedR = 0x00FF0000, kBlendedG = 0x0000FF00,
                 kBlendedB = 0x000000FF, kBlendedA = 0xFF000000;

// Raises the alpha of the block's pixels under the rendered line, placed at
// (x, y), to the line's alpha where that is larger. The block has the alpha
// in the top byte; the line is a 32-bit surface whose own format says where
// its alpha is. The line is clipped to the block.
void MaxAlphaAt(const SDL_Surface* line, SDL_Surface* block, int x,
                long long y) {
  const Uint32 lineAlpha = line->format->Amask;
  const int shift = 24 - line->format->Ashift;
  const int left = std::max(0, -x);
  const int right = std::min(line->w, block->w - x);
  const long long top = std::max(0LL, -y);
  const long long bottom = std::min<long long>(line->h, block->h - y);
  for (long long row = top; row < bottom; ++row) {
    const Uint32* from = reinterpret_cast<const Uint32*>(RowOf(line, row));
    Uint32* to = reinterpret_cast<Uint32*>(RowOf(block, y + row)) + x;
    for (int col = left; col < right; ++col) {
      const Uint32 alpha = (from[col] & lineAlpha) << shift;
      if (alpha > (to[col] & kBlendedA)) {
        to[col] = (to[col] & ~kBlendedA) | alpha;
      }
    }
  }
}

// True for a rendered line whose alpha MaxAlphaAt can read: 32-bit, with an
// 8-bit alpha channel (as SDL_ttf's blended lines are).
bool HasByteAlpha(const SDL_Surface* line) {
  const SDL_PixelFormat* f = line->format;
  return f->BytesPerPixel == 4 && f->Amask == Uint32{0xFF} << f->Ashift;
}

// Raises the block's alpha under every place of one rendered line. False,
// with SDL's error set, when the line's alpha cannot be read.
bool KeepLineAlpha(const SDL_Surface* rendered, std::size_t index,
                   SDL_Surface* block, const LinePlaces& places, long long y) {
  if (!HasByteAlpha(rendered)) {
    SetError("line %zu was rendered without an 8-bit alpha channel", index + 1);
    return false;
  }
  SDL_Surface* line = const_cast<SDL_Surface*>(rendered);
  if (SDL_MUSTLOCK(line) && SDL_LockSurface(line) != 0) return false;
  for (int c = 0; c < places.count; ++c) {
    MaxAlphaAt(line, block, places.x[c], y);
  }
  if (SDL_MUSTLOCK(line)) SDL_UnlockSurface(line);
  return true;
}

// The per-pixel alpha block: every pixel fg, alpha 0 but where the glyphs
// of a line lie. It is composed by hand rather than blitted, as a blit would
// blend one line's glyphs into the next one's instead of keeping the larger
// alpha. Rows need no view: no SDL coordinate is involved.
SurfacePtr NewAlphaBlock(const Layout& layout, const Pen& pen) {
  SurfacePtr block = CreateSurface(layout.width, layout.Height(), 32, kBlendedR,
                                   kBlendedG, kBlendedB, kBlendedA);
  if (!block) return nullptr;
  surface_copy::Fill(
      block.get(), SDL_MapRGBA(block->format, pen.fg.r, pen.fg.g, pen.fg.b, 0));
  return block;
}

bool DrawAlphaLines(SDL_Surface* block, TTF_Font* font, const Layout& layout,
                    const Pen& pen) {
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (layout.lines[i].width == 0) continue;
    const SurfacePtr rendered = RenderLine(font, layout.LineText(i), i, pen);
    if (!rendered) return false;
    const LinePlaces places =
        PlacesOf(pen, layout.width, layout.lines[i].width);
    if (!KeepLineAlpha(rendered.get(), i, block, places, layout.LineY(i))) {
      return false;
    }
  }
  return true;
}

// --- Lines drawn from the glyph store ------------------------------------

// How drawing from glyphs came out: drawn; not drawn because SDL_ttf could
// not render a glyph alone (SDL_ttf's own line renderer then draws the
// block); or not drawn for a reason the line renderer would meet too.
enum class GlyphDrawing { kDrawn, kGlyphFailed, kFailed };

LineText TextOfLine(const Layout& layout, std::size_t i) {
  const Layout::Line& line = layout.lines[i];
  return {layout.LineText(i),
          layout.LineEnd(i),
          layout.utf8,
          {line.width, line.height, true}};
}

LinePlace WholeOf(SDL_Surface* surface, long long x, long long y) {
  return {
      surface,
      x,
      y,
      {0, 0, static_cast<Uint16>(surface->w), static_cast<Uint16>(surface->h)}};
}

// Says which line failed, keeping SDL's reason.
GlyphDrawing LineFailed(std::size_t index) {
  const std::string why = SDL_GetError();
  SetError("line %zu could not be rendered: %s", index + 1, why.c_str());
  return GlyphDrawing::kGlyphFailed;
}

GlyphDrawing DrawSolidFromGlyphs(SDL_Surface* block, const Layout& layout,
                                 const Pen& pen) {
  const PaletteMap* map =
      PaletteMapFor(block->format, PaletteKind::kSolid, pen.fg, pen.bg);
  if (map == nullptr) return GlyphDrawing::kFailed;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (layout.lines[i].width == 0) continue;
    const LineText line = TextOfLine(layout, i);
    const LinePlaces places = PlacesOf(pen, layout.width, line.size.width);
    for (int c = 0; c < places.count; ++c) {
      if (!PaintSolidLine(*layout.glyphs, line,
                          WholeOf(block, places.x[c], layout.LineY(i)),
                          map->pixel[1], KeyRule())) {
        return LineFailed(i);
      }
    }
  }
  return GlyphDrawing::kDrawn;
}

// Shaded glyphs, and blended ones drawn as SDL blends them over the
// background alone (see PaletteKind): each line's values mapped to pixels.
GlyphDrawing DrawMappedFromGlyphs(SDL_Surface* block, const Layout& layout,
                                  const Pen& pen, PaletteKind kind) {
  const PaletteMap* map =
      PaletteMapFor(block->format, kind, pen.fg, Background(pen));
  if (map == nullptr) return GlyphDrawing::kFailed;
  std::vector<Uint8>& canvas = TheGlyphStore().Canvas();
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (layout.lines[i].width == 0) continue;
    const LineText line = TextOfLine(layout, i);
    if (!ComposeLine(*layout.glyphs, line, canvas)) return LineFailed(i);
    const LinePlaces places = PlacesOf(pen, layout.width, line.size.width);
    for (int c = 0; c < places.count; ++c) {
      PutShadedLine(canvas, line, WholeOf(block, places.x[c], layout.LineY(i)),
                    *map, KeyRule());
    }
  }
  return GlyphDrawing::kDrawn;
}

// Blended glyphs on an opaque block are blended by SDL's blit, whose
// arithmetic differs between the two SDL 1.2 libraries. Where the lines lie
// apart, on a block without an alpha channel, each pixel is blended over
// the background alone, and SDL's own results for the 256 alphas are used
// (DrawMappedFromGlyphs). Otherwise each line is composed into a surface
// like SDL_ttf's blended line surface, of the line's own size (SDL's
// blitters take different paths for rows of other alignments, which write
// the unused byte of a 32-bit pixel differently), and blitted from there.
GlyphDrawing DrawBlendedFromGlyphs(SDL_Surface* block, const Layout& layout,
                                   const Pen& pen) {
  if (block->format->Amask == 0 && LinesApart(layout, pen)) {
    return DrawMappedFromGlyphs(block, layout, pen,
                                PaletteKind::kBlendedOverBackground);
  }
  const Uint32 colour = static_cast<Uint32>(pen.fg.r) << 16 |
                        static_cast<Uint32>(pen.fg.g) << 8 | pen.fg.b;
  std::vector<Uint8>& canvas = TheGlyphStore().Canvas();
  LineTarget target{block, nullptr};
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (layout.lines[i].width == 0) continue;
    const LineText line = TextOfLine(layout, i);
    if (!ComposeLine(*layout.glyphs, line, canvas)) return LineFailed(i);
    const SurfacePtr rendered =
        CreateSurface(line.size.width, line.size.height, 32, kBlendedR,
                      kBlendedG, kBlendedB, kBlendedA);
    if (!rendered) return GlyphDrawing::kFailed;
    PutBlendedLine(canvas, line, rendered.get(), colour);
    int y = static_cast<int>(layout.LineY(i));
    SDL_Surface* surface = TargetFor(target, &y);
    if (surface == nullptr) return GlyphDrawing::kFailed;
    const LinePlaces places = PlacesOf(pen, layout.width, line.size.width);
    for (int c = 0; c < places.count; ++c) {
      BlitLineAt(rendered.get(), surface, places.x[c], y);
    }
  }
  return GlyphDrawing::kDrawn;
}

GlyphDrawing DrawLinesFromGlyphs(SDL_Surface* block, const Layout& layout,
                                 const Pen& pen) {
  switch (pen.glyphs) {
    case Glyphs::kShaded:
      return DrawMappedFromGlyphs(block, layout, pen, PaletteKind::kShaded);
    case Glyphs::kBlended: return DrawBlendedFromGlyphs(block, layout, pen);
    case Glyphs::kSolid: break;
  }
  return DrawSolidFromGlyphs(block, layout, pen);
}

GlyphDrawing DrawAlphaFromGlyphs(SDL_Surface* block, const Layout& layout,
                                 const Pen& pen) {
  std::vector<Uint8>& canvas = TheGlyphStore().Canvas();
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (layout.lines[i].width == 0) continue;
    const LineText line = TextOfLine(layout, i);
    if (!ComposeLine(*layout.glyphs, line, canvas)) return LineFailed(i);
    const LinePlaces places = PlacesOf(pen, layout.width, line.size.width);
    for (int c = 0; c < places.count; ++c) {
      PutAlphaLine(canvas, line, WholeOf(block, places.x[c], layout.LineY(i)));
    }
  }
  return GlyphDrawing::kDrawn;
}

}  // namespace

SDL_Color Background(const Pen& pen) {
  // Red on transparent red gets a black background, black on black a white one. An opaque
  // background equal to fg is kept.
  if (pen.transparent && ColorsEqual(pen.fg, pen.bg)) {
    return ColorsEqual(pen.fg, COLOR_BLACK) ? COLOR_WHITE : COLOR_BLACK;
  }
  return pen.bg;
}

bool LinesApart(const Layout& layout, const Pen& pen) {
  const int places = int{pen.left} + int{pen.center} + int{pen.right};
  if (places > 1) return false;
  long long bottom = 0;  // the lowest row drawn so far, plus one
  bool any = false;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (layout.lines[i].width == 0) continue;
    const long long top = layout.LineY(i);
    if (any && top < bottom) return false;
    bottom = std::max(bottom, top + layout.lines[i].height);
    any = true;
  }
  return true;
}

LinePlaces PlacesOf(const Pen& pen, int blockWidth, int lineWidth) {
  LinePlaces places;
  if (pen.left) places.x[places.count++] = 0;
  // Each width is halved separately, which can differ by a pixel from halving the difference: 100
  // and 51 give 50 - 25 = 25, not 24.
  if (pen.center) places.x[places.count++] = blockWidth / 2 - lineWidth / 2;
  if (pen.right) places.x[places.count++] = blockWidth - lineWidth;
  return places;
}

SurfacePtr DrawBlock(TTF_Font* font, const Layout& layout,
                     const SDL_PixelFormat* format, const Pen& pen) {
  const auto newBlock = [&] {
    if (pen.perPixelAlpha) return NewAlphaBlock(layout, pen);
    SurfacePtr block = CreateBlock(format, layout.width, layout.Height());
    if (block) PaintBackground(block.get(), pen);
    return block;
  };
  SurfacePtr block = newBlock();
  if (!block) return nullptr;
  if (layout.glyphs != nullptr) {
    const GlyphDrawing drawn =
        pen.perPixelAlpha ? DrawAlphaFromGlyphs(block.get(), layout, pen)
                          : DrawLinesFromGlyphs(block.get(), layout, pen);
    if (drawn == GlyphDrawing::kDrawn) return block;
    if (drawn == GlyphDrawing::kFailed) return nullptr;
    // A glyph SDL_ttf cannot render alone: its line renderer draws all.
    block = newBlock();
    if (!block) return nullptr;
  }
  const bool drawn = pen.perPixelAlpha
                         ? DrawAlphaLines(block.get(), font, layout, pen)
                         : DrawLines(block.get(), font, layout, pen);
  return drawn ? std::move(block) : nullptr;
}

}  // namespace wordblit::detail
