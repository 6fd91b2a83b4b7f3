// A styled text drawn through the library's own drawing steps, with a
// drawing mode the public calls do not reach: a fade. Internal to the
// tests.
#ifndef WORDBLIT_TESTS_SUPPORT_STYLED_DRAW_H
#define WORDBLIT_TESTS_SUPPORT_STYLED_DRAW_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "support/sdl_fixture.h"
#include "text/paint/draw_in_place.h"
#include "text/paint/paint.h"
#include "text/wordblit_style.h"

// A styled text laid out as CreateWordblitLayoutStyledN lays it out, held
// with its glyph sets for as long as it lasts.
class StyledDraw {
 public:
  // Null layout (ok() false) when the style is refused.
  StyledDraw(TTF_Font* font, const std::string& text, int flags,
             const WordblitStyle& style, int lineSpacing = 0);
  ~StyledDraw();
  StyledDraw(const StyledDraw&) = delete;
  StyledDraw& operator=(const StyledDraw&) = delete;

  bool ok() const { return ok_; }
  int Width() const;
  int Height() const;

  // The mode its flags give, with fg, bg and a fade.
  wordblit::detail::DrawingMode Mode(SDL_Color fg, SDL_Color bg,
                                     Uint8 fade) const;
  // Draws onto dest at (x, y) as DrawOrCreate draws in blit mode.
  bool DrawOnto(SDL_Surface* dest, int x, int y,
                const wordblit::detail::DrawingMode& mode) const;
  // The created block of create mode.
  SurfacePtr Create(const wordblit::detail::DrawingMode& mode) const;
  // The whole block as the block path makes it for `format`, the mode
  // faded as DrawOrCreate fades it first.
  SurfacePtr Block(const SDL_PixelFormat* format,
                   const wordblit::detail::DrawingMode& mode) const;
  // DrawInPlace at (x, y).
  wordblit::detail::InPlace InPlace(
      SDL_Surface* dest, int x, int y,
      const wordblit::detail::DrawingMode& mode) const;

 private:
  struct Held;
  TTF_Font* font_;
  int flags_;
  std::unique_ptr<Held> held_;
  bool ok_ = false;
};

#endif
