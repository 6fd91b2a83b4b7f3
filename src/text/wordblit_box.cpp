/*
 * Lays out a text as wrapped, aligned lines and either draws them or reports the size they would
 * take. Drawing and measuring share the same argument check and the same LinesOfBox call, which
 * keeps a measured size in step with what is drawn. The two N functions adapt them for C, checking
 * the pointer and containing exceptions.
 */
#include "text/wordblit_box.h"

#include <climits>
#include <string>

#include "text/glyphs/glyphs.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"
#include "util/internal/c_entry.h"
#include "util/internal/error.h"

using namespace wordblit::detail;

SDL_Surface* WordblitBox(SDL_Surface* dest, TTF_Font* font,
                         const std::string& text, SDL_Rect* location,
                         SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                         int lineSpacing) {
  const char* const caller = "WordblitBox";
  const ErrorTextKeeper error;
  // The font and sizes are checked before dest, and the first refusal ends the call, so its reason
  // is the one reported. LineStep and the layout below rely on these checks having passed.
  if (!BoxArgumentsValid(caller, font, wrapWidth, lineSpacing) ||
      !BoxDestinationValid(caller, dest, flags)) {
    return nullptr;
  }
  const CallGlyphSet call(font);
  const LineSet lineSet = LinesOfBox(font, call.glyphs(), text, flags,
                                     wrapWidth, LineStep(font, lineSpacing));
  SDL_Surface* created = nullptr;
  if (DrawOrCreate(dest, font, lineSet, ShownLines(),
                   BoxDrawingMode(fg, bg, flags), location,
                   &created) == DrawOutcome::kDone) {
    error.Succeeded();
  }
  // Still null after a blit or a failure, since only create mode yields a surface.
  return created;
}

int MeasureWordblitBox(TTF_Font* font, const std::string& text, int flags,
                       int wrapWidth, int lineSpacing, int* w, int* h) {
  const char* const caller = "MeasureWordblitBox";
  const ErrorTextKeeper error;
  if (!BoxArgumentsValid(caller, font, wrapWidth, lineSpacing)) {
    return -1;
  }
  const CallGlyphSet call(font);
  const LineSet lineSet = LinesOfBox(font, call.glyphs(), text, flags,
                                     wrapWidth, LineStep(font, lineSpacing));
  // Tested before either output is written, so a caller's w and h keep their values on -1. It also
  // precedes the narrowing of the height to int.
  if (!BlockSizeFits(caller, lineSet)) return -1;
  if (w != nullptr) *w = lineSet.width;
  if (h != nullptr) *h = static_cast<int>(lineSet.Height());
  error.Succeeded();
  // Empty text gives 0 here, which callers must tell apart from the -1 of a refusal.
  return static_cast<int>(lineSet.lines.size());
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
  // The fallback is -1, not 0, because 0 is a valid line count.
  return GuardedForC(-1, [&] {
    return MeasureWordblitBox(font, TextOf(text, length), flags, wrapWidth,
                              lineSpacing, w, h);
  });
}
