#include "text/internal/text_block.h"

#include <climits>

#include "gfx/display.h"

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

// A software surface of the given size in `format`'s depth and channel
// masks, matched to it as above. Null when SDL refuses.
SurfacePtr CreateBlock(const SDL_PixelFormat* format, long long width,
                       long long height) {
  if (width > INT_MAX || height > INT_MAX) {
    SDL_SetError("Text block of %lld x %lld pixels is too large", width,
                 height);
    return nullptr;
  }
  SurfacePtr block(
      SDL_CreateRGBSurface(0, static_cast<int>(width), static_cast<int>(height),
                           format->BitsPerPixel, format->Rmask, format->Gmask,
                           format->Bmask, format->Amask));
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

// Fills the block with the pen's background; a transparent one also becomes
// the colour key.
void PaintBackground(SDL_Surface* block, const Pen& pen) {
  const SDL_Color bg = Background(pen);
  if (!pen.transparent) {
    FillSurface(block, nullptr, bg);
    return;
  }
  const Uint32 key = MapColor(block->format, bg);
  SDL_FillRect(block, nullptr, key);
  SDL_SetColorKey(block, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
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

SurfacePtr RenderLine(TTF_Font* font, const std::string& line, const Pen& pen) {
  return SurfacePtr(pen.glyphs == Glyphs::kBlended
                        ? TTF_RenderText_Blended(font, line.c_str(), pen.fg)
                        : TTF_RenderText_Solid(font, line.c_str(), pen.fg));
}

void BlitLineAt(SDL_Surface* rendered, SDL_Surface* surface, int x, int y) {
  if (rendered == nullptr) return;  // an empty line
  SDL_Rect at = MakeRect(x, y, 0, 0);
  SDL_BlitSurface(rendered, nullptr, surface, &at);
}

// Renders each line and blits it once for every alignment the pen asks for.
// A centred line uses the width measured when the text was laid out. False
// when a line could not be placed (its view could not be made).
bool DrawLines(SDL_Surface* block, TTF_Font* font, const Layout& layout,
               const Pen& pen) {
  LineTarget target{block, nullptr};
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const SurfacePtr rendered = RenderLine(font, layout.lines[i], pen);
    int y = static_cast<int>(i) * layout.step;
    SDL_Surface* surface = TargetFor(target, &y);
    if (surface == nullptr) return false;
    if (pen.left) BlitLineAt(rendered.get(), surface, 0, y);
    if (pen.center) {
      const int x = layout.width / 2 - layout.widths[i] / 2;
      BlitLineAt(rendered.get(), surface, x, y);
    }
  }
  return true;
}

}  // namespace

SDL_Color Background(const Pen& pen) {
  if (pen.transparent && ColorsEqual(pen.fg, pen.bg)) {
    return ColorsEqual(pen.fg, COLOR_BLACK) ? COLOR_WHITE : COLOR_BLACK;
  }
  return pen.bg;
}

SurfacePtr DrawBlock(TTF_Font* font, const Layout& layout,
                     const SDL_PixelFormat* format, const Pen& pen) {
  SurfacePtr block = CreateBlock(format, layout.width, layout.Height());
  if (!block) return nullptr;
  PaintBackground(block.get(), pen);
  if (!DrawLines(block.get(), font, layout, pen)) return nullptr;
  return block;
}

bool BlitBlock(SDL_Surface* block, SDL_Surface* dest, SDL_Rect* location) {
  if (SDL_BlitSurface(block, nullptr, dest, location) == 0) return true;
  ReportNothingDrawn(location);
  return false;
}

void ReportNothingDrawn(SDL_Rect* location) {
  if (location == nullptr) return;
  location->w = 0;
  location->h = 0;
}

}  // namespace text_block
