#include "text/wordblit.h"

#include <cstdio>
#include <string>
#include <utility>

#include "text/internal/box_request.h"
#include "text/internal/text_block.h"
#include "text/wordblit_box.h"
#include "util/internal/c_entry.h"

namespace {

using text_block::Layout;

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

// WordblitBox's pen for the flags Wordblit knows (Latin-1, solid or blended
// glyphs), but for two things: right alignment is not drawn (it is
// reported), and transparent blended text keeps its colour key.
text_block::Pen PenFor(SDL_Color fg, SDL_Color bg, int flags) {
  text_block::Pen pen =
      box_request::PenFor(fg, bg, flags & ~(WB_SHADED | WB_UTF8));
  pen.right = false;
  pen.perPixelAlpha = false;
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
  const Layout layout = text_block::SplitAtNewlines(
      std::move(text), {font, false}, TTF_FontLineSkip(font));
  if (!DestinationAgrees(dest, flags)) return nullptr;
  SDL_Surface* created = nullptr;
  if (text_block::Print(dest, font, layout, PenFor(fg, bg, flags), location,
                        &created)) {
    ReportRightAlignment(layout, flags);
  }
  return created;
}

SDL_Surface* WordblitN(SDL_Surface* dest, TTF_Font* font, const char* text,
                       size_t length, SDL_Rect* location, SDL_Color fg,
                       SDL_Color bg, int flags) {
  if (!TextGiven("WordblitN", text, length)) return nullptr;
  return GuardedForC<SDL_Surface*>(nullptr, [&] {
    return Wordblit(dest, font, TextOf(text, length), location, fg, bg, flags);
  });
}
