#include "text/internal/text_block.h"

#include <algorithm>
#include <climits>

#include "gfx/display.h"
#include "gfx/internal/surface_copy.h"

namespace text_block {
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
    SDL_SetError("Text block of %lld x %lld pixels is too large", width,
                 height);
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

// SDL 1.2 positions blits with signed 16-bit coordinates, while a surface
// may be up to 65535 rows tall. Lines below row 32767 are drawn through a
// view: a surface over the block's own pixels from row kViewTop on.
constexpr int kViewTop = 32768;

// A surface sharing the block's pixels from row kViewTop down, in the same
// format. The block is a plain software surface (not yet RLE encoded), so
// its pixels stay valid without a lock. Null when SDL cannot make it.
SurfacePtr LowerView(SDL_Surface* block) {
  const SDL_PixelFormat* f = block->format;
  Uint8* first = static_cast<Uint8*>(block->pixels) + kViewTop * block->pitch;
  SurfacePtr view(SDL_CreateRGBSurfaceFrom(
      first, block->w, block->h - kViewTop, f->BitsPerPixel, block->pitch,
      f->Rmask, f->Gmask, f->Bmask, f->Amask));
  if (view) MatchFormat(view.get(), f);
  return view;
}

// Fills the block with the pen's background (the bytes FillSurface would
// write); a transparent one also becomes the colour key.
void PaintBackground(SDL_Surface* block, const Pen& pen) {
  const Uint32 pixel = MapColor(block->format, Background(pen));
  surface_copy::Fill(block, pixel);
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

// The line's glyphs as the pen draws them; null for a line SDL_ttf renders
// nothing of (an empty one).
SurfacePtr RenderLine(TTF_Font* font, const char* line, const Pen& pen) {
  if (*line == '\0') return nullptr;
  switch (pen.glyphs) {
    case Glyphs::kBlended:
      return SurfacePtr(pen.utf8 ? TTF_RenderUTF8_Blended(font, line, pen.fg)
                                 : TTF_RenderText_Blended(font, line, pen.fg));
    case Glyphs::kShaded: {
      const SDL_Color bg = Background(pen);
      return SurfacePtr(pen.utf8
                            ? TTF_RenderUTF8_Shaded(font, line, pen.fg, bg)
                            : TTF_RenderText_Shaded(font, line, pen.fg, bg));
    }
    case Glyphs::kSolid: break;
  }
  return SurfacePtr(pen.utf8 ? TTF_RenderUTF8_Solid(font, line, pen.fg)
                             : TTF_RenderText_Solid(font, line, pen.fg));
}

// The x of each alignment the pen asks for, in the order they are drawn.
// Returns how many it stored.
int Columns(const Pen& pen, int blockWidth, int lineWidth, int xs[3]) {
  int count = 0;
  if (pen.left) xs[count++] = 0;
  if (pen.center) xs[count++] = blockWidth / 2 - lineWidth / 2;
  if (pen.right) xs[count++] = blockWidth - lineWidth;
  return count;
}

void BlitLineAt(SDL_Surface* rendered, SDL_Surface* surface, int x, int y) {
  SDL_Rect at = MakeRect(x, y, 0, 0);
  SDL_BlitSurface(rendered, nullptr, surface, &at);
}

// Renders each line and blits it once for every alignment the pen asks for.
// Lines are placed by the widths measured when the text was laid out. False
// when a line could not be placed (its view could not be made).
bool DrawLines(SDL_Surface* block, TTF_Font* font, const Layout& layout,
               const Pen& pen) {
  LineTarget target{block, nullptr};
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const SurfacePtr rendered = RenderLine(font, layout.LineText(i), pen);
    if (!rendered) continue;
    // The block exists, so every line's row lies within its 65535 rows.
    int y = static_cast<int>(static_cast<long long>(i) * layout.step);
    SDL_Surface* surface = TargetFor(target, &y);
    if (surface == nullptr) return false;
    int xs[3];
    const int count = Columns(pen, layout.width, layout.lines[i].width, xs);
    for (int c = 0; c < count; ++c) {
      BlitLineAt(rendered.get(), surface, xs[c], y);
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
void MaxAlphaAt(const SDL_Surface* line, SDL_Surface* block, int x, int y) {
  const Uint32 lineAlpha = line->format->Amask;
  const int shift = 24 - line->format->Ashift;
  const int left = std::max(0, -x), top = std::max(0, -y);
  const int right = std::min(line->w, block->w - x);
  const int bottom = std::min(line->h, block->h - y);
  for (int row = top; row < bottom; ++row) {
    const Uint32* from = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(line->pixels) + row * line->pitch);
    Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) +
                                           (y + row) * block->pitch) +
                 x;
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

// The per-pixel alpha block: every pixel fg, alpha 0 but where the glyphs
// of a line lie. It is composed by hand rather than blitted, as a blit would
// blend one line's glyphs into the next one's instead of keeping the larger
// alpha. Rows need no view: no SDL coordinate is involved.
SurfacePtr DrawAlphaBlock(TTF_Font* font, const Layout& layout,
                          const Pen& pen) {
  SurfacePtr block = CreateSurface(layout.width, layout.Height(), 32, kBlendedR,
                                   kBlendedG, kBlendedB, kBlendedA);
  if (!block) return nullptr;
  surface_copy::Fill(
      block.get(), SDL_MapRGBA(block->format, pen.fg.r, pen.fg.g, pen.fg.b, 0));
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const SurfacePtr rendered = RenderLine(font, layout.LineText(i), pen);
    if (!rendered || !HasByteAlpha(rendered.get())) continue;
    const int y = static_cast<int>(static_cast<long long>(i) * layout.step);
    int xs[3];
    const int count = Columns(pen, layout.width, layout.lines[i].width, xs);
    if (SDL_MUSTLOCK(rendered.get()) && SDL_LockSurface(rendered.get()) != 0) {
      return nullptr;
    }
    for (int c = 0; c < count; ++c) {
      MaxAlphaAt(rendered.get(), block.get(), xs[c], y);
    }
    if (SDL_MUSTLOCK(rendered.get())) SDL_UnlockSurface(rendered.get());
  }
  return block;
}

}  // namespace

int Measurer::Width(const char* text, int* height) const {
  int width = 0;
  if (utf8) {
    TTF_SizeUTF8(font, text, &width, height);
  } else {
    TTF_SizeText(font, text, &width, height);
  }
  return width;
}

void Layout::AddLine(std::size_t start, int lineWidth, int height) {
  lines.push_back({start, lineWidth});
  if (lineWidth > width) width = lineWidth;
  lastHeight = height;
}

Layout SplitAtNewlines(std::string text, const Measurer& measure,
                       long long step) {
  Layout layout;
  layout.step = step;
  layout.text = std::move(text);
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type newline = layout.text.find('\n', start);
    if (newline != std::string::npos) layout.text[newline] = '\0';
    // A failed measurement leaves the last height as it was.
    int height = layout.lastHeight;
    const int width = measure.Width(layout.text.c_str() + start, &height);
    layout.AddLine(start, width, height);
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return layout;
}

SDL_Color Background(const Pen& pen) {
  if (pen.transparent && ColorsEqual(pen.fg, pen.bg)) {
    return ColorsEqual(pen.fg, COLOR_BLACK) ? COLOR_WHITE : COLOR_BLACK;
  }
  return pen.bg;
}

SurfacePtr DrawBlock(TTF_Font* font, const Layout& layout,
                     const SDL_PixelFormat* format, const Pen& pen) {
  if (pen.perPixelAlpha) return DrawAlphaBlock(font, layout, pen);
  SurfacePtr block = CreateBlock(format, layout.width, layout.Height());
  if (!block) return nullptr;
  PaintBackground(block.get(), pen);
  if (!DrawLines(block.get(), font, layout, pen)) return nullptr;
  return block;
}

bool Print(SDL_Surface* dest, TTF_Font* font, const Layout& layout,
           const Pen& pen, SDL_Rect* location, SDL_Surface** created) {
  SurfacePtr scratch;
  if (dest == nullptr && !pen.perPixelAlpha) {
    // Only supplies the depth and channel masks of a created block, which do
    // not depend on its size: at 1 x 1 it costs SDL no block-sized buffer to
    // allocate and clear. A per-pixel alpha block has a format of its own.
    scratch.reset(SDL_CreateRGBSurface(0, 1, 1, SCREEN_BPP, 0, 0, 0, 0));
    if (!scratch) return false;
  }
  const SDL_Surface* target = dest != nullptr ? dest : scratch.get();
  SurfacePtr block = DrawBlock(
      font, layout, target != nullptr ? target->format : nullptr, pen);
  if (!block) {
    if (dest != nullptr) ReportNothingDrawn(location);
    return false;
  }
  if (dest == nullptr) {
    *created = block.release();
  } else {
    BlitBlock(block.get(), dest, location);
  }
  return true;
}

bool BlitBlock(SDL_Surface* block, SDL_Surface* dest, SDL_Rect* location) {
  const int result = surface_copy::IsPlainCopy(block, dest)
                         ? surface_copy::Blit(block, dest, location)
                         : SDL_BlitSurface(block, nullptr, dest, location);
  if (result == 0) return true;
  ReportNothingDrawn(location);
  return false;
}

void ReportNothingDrawn(SDL_Rect* location) {
  if (location == nullptr) return;
  location->w = 0;
  location->h = 0;
}

}  // namespace text_block
