#include "text/wordblit_box.h"

#include <climits>
#include <string>

#include "text/internal/line_breaker.h"
#include "text/internal/text_block.h"
#include "text/internal/utf8.h"

namespace {

using text_block::Layout;

// The refusals that do not concern the destination: each sets SDL's error
// and gives false. On success *step is the distance between lines.
bool Acceptable(TTF_Font* font, const std::string& text, int wrapWidth,
                int lineSpacing, long long* step) {
  if (font == nullptr) {
    SDL_SetError("WordblitBox: no font");
    return false;
  }
  if (text.empty()) {
    SDL_SetError("WordblitBox: empty text");
    return false;
  }
  if (wrapWidth < 0) {
    SDL_SetError("WordblitBox: wrap width %d is negative", wrapWidth);
    return false;
  }
  const int skip = TTF_FontLineSkip(font);
  *step = static_cast<long long>(skip) + lineSpacing;
  if (*step < 1) {
    SDL_SetError("WordblitBox: line skip %d + line spacing %d is less than 1",
                 skip, lineSpacing);
    return false;
  }
  return true;
}

// True when dest and WB_CREATE_SURFACE agree; sets SDL's error otherwise.
bool DestinationAgrees(const SDL_Surface* dest, int flags) {
  const bool create = (flags & WB_CREATE_SURFACE) != 0;
  if (dest != nullptr && create) {
    SDL_SetError("WordblitBox: dest given with WB_CREATE_SURFACE");
    return false;
  }
  if (dest == nullptr && !create) {
    SDL_SetError("WordblitBox: no dest and no WB_CREATE_SURFACE");
    return false;
  }
  return true;
}

// The lines of the text as the flags and the wrap width make them.
Layout LayOut(TTF_Font* font, std::string text, int flags, int wrapWidth,
              long long step) {
  const text_block::Measurer measure{font, (flags & WB_UTF8) != 0};
  if (measure.utf8) utf8::Sanitize(text);
  if (wrapWidth == 0) {
    // SDL_ttf itself stops at a NUL, which so ends what is drawn of a line.
    return text_block::SplitAtNewlines(std::move(text), measure, step);
  }
  return text_block::WrapParagraphs(std::move(text), measure, wrapWidth, step);
}

text_block::Pen PenFor(SDL_Color fg, SDL_Color bg, int flags) {
  using text_block::Glyphs;
  text_block::Pen pen;
  pen.fg = fg;
  pen.bg = bg;
  pen.glyphs = (flags & WB_BLENDED) != 0  ? Glyphs::kBlended
               : (flags & WB_SHADED) != 0 ? Glyphs::kShaded
                                          : Glyphs::kSolid;
  pen.utf8 = (flags & WB_UTF8) != 0;
  pen.left = (flags & WB_ALIGN_LEFT) != 0 ||
             (flags & (WB_ALIGN_CENTER | WB_ALIGN_RIGHT)) == 0;
  pen.center = (flags & WB_ALIGN_CENTER) != 0;
  pen.right = (flags & WB_ALIGN_RIGHT) != 0;
  pen.transparent = (flags & WB_TRANSPARENT_BG) != 0;
  pen.perPixelAlpha = pen.transparent && pen.glyphs == Glyphs::kBlended;
  return pen;
}

}  // namespace

SDL_Surface* WordblitBox(SDL_Surface* dest, TTF_Font* font,
                         const std::string& text, SDL_Rect* location,
                         SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                         int lineSpacing) {
  long long step = 0;
  if (!Acceptable(font, text, wrapWidth, lineSpacing, &step)) return nullptr;
  if (!DestinationAgrees(dest, flags)) return nullptr;
  const Layout layout = LayOut(font, text, flags, wrapWidth, step);
  SDL_Surface* created = nullptr;
  text_block::Print(dest, font, layout, PenFor(fg, bg, flags), location,
                    &created);
  return created;
}

int MeasureWordblitBox(TTF_Font* font, const std::string& text, int flags,
                       int wrapWidth, int lineSpacing, int* w, int* h) {
  long long step = 0;
  if (!Acceptable(font, text, wrapWidth, lineSpacing, &step)) return -1;
  const Layout layout = LayOut(font, text, flags, wrapWidth, step);
  const long long height = layout.Height();
  if (height > INT_MAX || layout.lines.size() > INT_MAX) {
    SDL_SetError("WordblitBox: a block of %lld rows is too tall to measure",
                 height);
    return -1;
  }
  if (w != nullptr) *w = layout.width;
  if (h != nullptr) *h = static_cast<int>(height);
  return static_cast<int>(layout.lines.size());
}
