#include "text/wordblit_box.h"

#include <climits>
#include <string>

#include "text/internal/box_request.h"
#include "text/internal/line_breaker.h"
#include "text/internal/text_block.h"
#include "text/internal/utf8.h"
#include "util/internal/c_entry.h"

namespace box_request {

bool Acceptable(const char* caller, TTF_Font* font, const std::string& text,
                int wrapWidth, int lineSpacing, long long* step) {
  if (font == nullptr) {
    SDL_SetError("%s: no font", caller);
    return false;
  }
  if (text.empty()) {
    SDL_SetError("%s: empty text", caller);
    return false;
  }
  if (wrapWidth < 0) {
    SDL_SetError("%s: wrap width %d is negative", caller, wrapWidth);
    return false;
  }
  const int skip = TTF_FontLineSkip(font);
  *step = static_cast<long long>(skip) + lineSpacing;
  if (*step < 1) {
    SDL_SetError("%s: line skip %d + line spacing %d is less than 1", caller,
                 skip, lineSpacing);
    return false;
  }
  return true;
}

text_block::Layout LayOut(TTF_Font* font, std::string text, int flags,
                          int wrapWidth, long long step) {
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

}  // namespace box_request

namespace {

const char kCaller[] = "WordblitBox";

// True when dest and WB_CREATE_SURFACE agree; sets SDL's error otherwise.
bool DestinationAgrees(const SDL_Surface* dest, int flags) {
  const bool create = (flags & WB_CREATE_SURFACE) != 0;
  if (dest != nullptr && create) {
    SDL_SetError("%s: dest given with WB_CREATE_SURFACE", kCaller);
    return false;
  }
  if (dest == nullptr && !create) {
    SDL_SetError("%s: no dest and no WB_CREATE_SURFACE", kCaller);
    return false;
  }
  return true;
}

}  // namespace

SDL_Surface* WordblitBox(SDL_Surface* dest, TTF_Font* font,
                         const std::string& text, SDL_Rect* location,
                         SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                         int lineSpacing) {
  long long step = 0;
  if (!box_request::Acceptable(kCaller, font, text, wrapWidth, lineSpacing,
                               &step) ||
      !DestinationAgrees(dest, flags)) {
    return nullptr;
  }
  const text_block::Layout layout =
      box_request::LayOut(font, text, flags, wrapWidth, step);
  SDL_Surface* created = nullptr;
  text_block::Print(dest, font, layout, box_request::PenFor(fg, bg, flags),
                    location, &created);
  return created;
}

int MeasureWordblitBox(TTF_Font* font, const std::string& text, int flags,
                       int wrapWidth, int lineSpacing, int* w, int* h) {
  long long step = 0;
  if (!box_request::Acceptable("MeasureWordblitBox", font, text, wrapWidth,
                               lineSpacing, &step)) {
    return -1;
  }
  const text_block::Layout layout =
      box_request::LayOut(font, text, flags, wrapWidth, step);
  const long long height = layout.Height();
  if (height > INT_MAX || layout.lines.size() > INT_MAX) {
    SDL_SetError("MeasureWordblitBox: a block of %lld rows is too tall",
                 height);
    return -1;
  }
  if (w != nullptr) *w = layout.width;
  if (h != nullptr) *h = static_cast<int>(height);
  return static_cast<int>(layout.lines.size());
}

SDL_Surface* WordblitBoxN(SDL_Surface* dest, TTF_Font* font, const char* text,
                          size_t length, SDL_Rect* location, SDL_Color fg,
                          SDL_Color bg, int flags, int wrapWidth,
                          int lineSpacing) {
  if (!TextGiven("WordblitBoxN", text, length)) return nullptr;
  return GuardedForC<SDL_Surface*>(nullptr, [&] {
    return WordblitBox(dest, font, TextOf(text, length), location, fg, bg,
                       flags, wrapWidth, lineSpacing);
  });
}

int MeasureWordblitBoxN(TTF_Font* font, const char* text, size_t length,
                        int flags, int wrapWidth, int lineSpacing, int* w,
                        int* h) {
  if (!TextGiven("MeasureWordblitBoxN", text, length)) return -1;
  return GuardedForC(-1, [&] {
    return MeasureWordblitBox(font, TextOf(text, length), flags, wrapWidth,
                              lineSpacing, w, h);
  });
}
