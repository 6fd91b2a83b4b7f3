#include "text/wordblit.h"

#include <cstdio>
#include <string>

#include "gfx/display.h"
#include "gfx/internal/surface_ptr.h"
#include "text/internal/text_block.h"

namespace {

using text_block::Layout;

// Splits the text at each "\n" in one pass and measures every piece; empty
// pieces are lines too, and a "\r" stays part of its line.
Layout SplitAndMeasure(TTF_Font* font, const std::string& text) {
  Layout layout;
  layout.step = TTF_FontLineSkip(font);
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type newline = text.find('\n', start);
    const std::string::size_type end =
        newline == std::string::npos ? text.size() : newline;
    layout.lines.emplace_back(text, start, end - start);
    int width = 0;
    TTF_SizeText(font, layout.lines.back().c_str(), &width, &layout.lastHeight);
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

text_block::Pen PenFor(SDL_Color fg, SDL_Color bg, int flags) {
  text_block::Pen pen;
  pen.fg = fg;
  pen.bg = bg;
  pen.glyphs = (flags & WB_BLENDED) != 0 ? text_block::Glyphs::kBlended
                                         : text_block::Glyphs::kSolid;
  pen.left = (flags & WB_ALIGN_LEFT) != 0 ||
             (flags & (WB_ALIGN_CENTER | WB_ALIGN_RIGHT)) == 0;
  pen.center = (flags & WB_ALIGN_CENTER) != 0;
  pen.transparent = (flags & WB_TRANSPARENT_BG) != 0;
  return pen;
}

// Right alignment is not drawn: its diagnostic is printed once per line.
void ReportRightAlignment(const Layout& layout, int flags) {
  if ((flags & WB_ALIGN_RIGHT) == 0) return;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    std::fputs(
        "ERROR: Wordblit()::WB_ALIGN_RIGHT: Oops, this hasn't been "
        "implemented yet\n",
        stdout);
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
  SurfacePtr block = text_block::DrawBlock(font, layout, target->format,
                                           PenFor(fg, bg, flags));
  if (!block) {
    if (dest != nullptr) text_block::ReportNothingDrawn(location);
    return nullptr;
  }
  ReportRightAlignment(layout, flags);

  if (dest == nullptr) return block.release();
  text_block::BlitBlock(block.get(), dest, location);
  return nullptr;
}
