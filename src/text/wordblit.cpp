#include "text/wordblit.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gfx/display.h"

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The measured text: its lines in order, each line's width as TTF_SizeText
// reports it, and the size of the block that holds them.
struct Layout {
  std::vector<std::string> lines;
  std::vector<int> widths;
  int lineSkip = 0;
  int width = 10;       // never narrower than 10 pixels
  int lineHeight = 10;  // the height measured for the last line
  int Height() const {
    return (static_cast<int>(lines.size()) - 1) * lineSkip + lineHeight;
  }
};

// Splits the text at each "\n" in one pass and measures every piece; empty
// pieces are lines too, and a "\r" stays part of its line.
Layout SplitAndMeasure(TTF_Font* font, const std::string& text) {
  Layout layout;
  layout.lineSkip = TTF_FontLineSkip(font);
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type newline = text.find('\n', start);
    const std::string::size_type end =
        newline == std::string::npos ? text.size() : newline;
    layout.lines.emplace_back(text, start, end - start);
    int width = 0;
    TTF_SizeText(font, layout.lines.back().c_str(), &width, &layout.lineHeight);
    layout.widths.push_back(width);
    if (width > layout.width) layout.width = width;
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return layout;
}

// True when dest and WB_CREATE_SURFACE agree; prints the misuse otherwise.
bool DestinationAgrees(const SDL_Surface* dest, int flags) {
  const bool create = (flags & WB_CREATE_SURFACE) != 0;
  if (dest != nullptr && create) {
    std::fputs("dest != NULL with WB_CREATE_SURFACE!\n", stdout);
    return false;
  }
  if (dest == nullptr && !create) {
    std::fputs("There was no surface.\n(Exiting function...)\n", stdout);
    return false;
  }
  return true;
}

// A software surface of the given size with `format`'s depth and channel
// masks (no palette or anything else of it is copied). Null when SDL refuses.
SurfacePtr CreateBlock(const SDL_PixelFormat* format, int width, int height) {
  return SurfacePtr(SDL_CreateRGBSurface(0, width, height, format->BitsPerPixel,
                                         format->Rmask, format->Gmask,
                                         format->Bmask, format->Amask));
}

// SDL 1.2 positions blits with signed 16-bit coordinates, while a surface
// may be up to 65535 rows tall. Lines below row 32767 are drawn through a
// view: a surface over the block's own pixels from row kViewTop on.
constexpr int kViewTop = 32768;

// A surface sharing the block's pixels from row kViewTop down. The block is
// a plain software surface (not yet RLE encoded), so its pixels stay valid
// without a lock. Null when SDL cannot make it.
SurfacePtr LowerView(SDL_Surface* block) {
  const SDL_PixelFormat* f = block->format;
  Uint8* first = static_cast<Uint8*>(block->pixels) + kViewTop * block->pitch;
  return SurfacePtr(SDL_CreateRGBSurfaceFrom(
      first, block->w, block->h - kViewTop, f->BitsPerPixel, block->pitch,
      f->Rmask, f->Gmask, f->Bmask, f->Amask));
}

// Fills the block with bg. A transparent background also becomes the colour
// key; when fg equals bg it is swapped for white or black first so that the
// glyphs stay visible. The caller's bg is a copy and stays as it was.
void PaintBackground(SDL_Surface* block, SDL_Color fg, SDL_Color bg,
                     int flags) {
  const bool transparent = (flags & WB_TRANSPARENT_BG) != 0;
  if (transparent && ColorsEqual(fg, bg)) {
    bg = ColorsEqual(fg, COLOR_BLACK) ? COLOR_WHITE : COLOR_BLACK;
  }
  if (!transparent) {
    FillSurface(block, nullptr, bg);
    return;
  }
  const Uint32 key = MapColor(block->format, bg);
  SDL_FillRect(block, nullptr, key);
  SDL_SetColorKey(block, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
}

// Where a line at row y of the block is drawn: the block itself while SDL's
// coordinates reach, otherwise the lower view, made on first use.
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

SurfacePtr RenderLine(TTF_Font* font, const std::string& line, SDL_Color fg,
                      int flags) {
  return SurfacePtr((flags & WB_BLENDED) != 0
                        ? TTF_RenderText_Blended(font, line.c_str(), fg)
                        : TTF_RenderText_Solid(font, line.c_str(), fg));
}

void BlitLineAt(SDL_Surface* rendered, SDL_Surface* surface, int x, int y) {
  if (rendered == nullptr || surface == nullptr) return;  // an empty line
  SDL_Rect at = MakeRect(x, y, 0, 0);
  SDL_BlitSurface(rendered, nullptr, surface, &at);
}

// Renders each line and blits it once for every alignment flag that is set.
// A centred line uses the width measured when the text was split.
void DrawLines(SDL_Surface* block, TTF_Font* font, const Layout& layout,
               SDL_Color fg, int flags) {
  const bool left = (flags & WB_ALIGN_LEFT) != 0 ||
                    (flags & (WB_ALIGN_CENTER | WB_ALIGN_RIGHT)) == 0;
  const bool center = (flags & WB_ALIGN_CENTER) != 0;
  const bool right = (flags & WB_ALIGN_RIGHT) != 0;
  LineTarget target{block, nullptr};
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const SurfacePtr rendered = RenderLine(font, layout.lines[i], fg, flags);
    int y = static_cast<int>(i) * layout.lineSkip;
    SDL_Surface* surface = TargetFor(target, &y);
    if (left) BlitLineAt(rendered.get(), surface, 0, y);
    if (center) {
      const int x = layout.width / 2 - layout.widths[i] / 2;
      BlitLineAt(rendered.get(), surface, x, y);
    }
    if (right) {
      std::fputs(
          "ERROR: Wordblit()::WB_ALIGN_RIGHT: Oops, this hasn't been "
          "implemented yet\n",
          stdout);
    }
  }
}

}  // namespace

SDL_Surface* Wordblit(SDL_Surface* dest, TTF_Font* font, std::string text,
                      SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                      int flags) {
  if (text.empty() || font == nullptr) return nullptr;
  const Layout layout = SplitAndMeasure(font, text);
  if (!DestinationAgrees(dest, flags)) return nullptr;

  SurfacePtr scratch;
  if (dest == nullptr) {
    // Only supplies the depth and channel masks of a created block, which do
    // not depend on its size: at 1 x 1 it costs SDL no block-sized buffer to
    // allocate and clear.
    scratch.reset(SDL_CreateRGBSurface(0, 1, 1, SCREEN_BPP, 0, 0, 0, 0));
    if (!scratch) return nullptr;
  }
  const SDL_Surface* target = dest != nullptr ? dest : scratch.get();
  SurfacePtr block = CreateBlock(target->format, layout.width, layout.Height());
  if (!block) return nullptr;

  PaintBackground(block.get(), fg, bg, flags);
  DrawLines(block.get(), font, layout, fg, flags);

  if (dest == nullptr) return block.release();
  SDL_BlitSurface(block.get(), nullptr, dest, location);
  return nullptr;
}
