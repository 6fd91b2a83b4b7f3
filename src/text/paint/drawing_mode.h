// How a call draws its lines: colours, glyphs, alignments and background.
// Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_DRAWING_MODE_H
#define WORDBLIT_TEXT_PAINT_DRAWING_MODE_H

#include <SDL.h>

#include <cstddef>

namespace wordblit::detail {

enum class Glyphs { kSolid, kShaded, kBlended };

// How the lines of a layout are drawn into their block. Every field's
// default is the plainest drawing, so that a field added later changes
// nothing for a caller that does not set it.
struct DrawingMode {
  SDL_Color fg = {255, 255, 255, 0};
  SDL_Color bg = {0, 0, 0, 0};  // as the caller gave it; see Background()
  Glyphs glyphs = Glyphs::kSolid;
  bool utf8 = false;
  bool left = true;  // drawn in this order: left, centred, right
  bool center = false;
  bool right = false;
  bool transparent = false;    // bg becomes the block's colour key...
  bool perPixelAlpha = false;  // ...or, with blended glyphs, alpha 0
  // 0: drawn fully; 255: nothing drawn; between, the glyphs fade (see
  // FadedCoverage and FadedColour).
  Uint8 fade = 0;
};

// A blended glyph's coverage `a` under a fade: a * (255 - fade) / 255,
// rounded to the nearest.
inline Uint8 FadedCoverage(Uint8 a, Uint8 fade) {
  return static_cast<Uint8>((a * (255 - fade) + 127) / 255);
}

// Coverage faded by a table made once a draw (fade 0: none).
class Fader {
 public:
  explicit Fader(Uint8 fade) : fade_(fade) {
    if (fade == 0) return;
    for (int a = 0; a < 256; ++a) {
      table_[a] = FadedCoverage(static_cast<Uint8>(a), fade);
    }
  }
  Uint8 operator()(Uint8 a) const { return fade_ == 0 ? a : table_[a]; }
  bool fades() const { return fade_ != 0; }

 private:
  Uint8 fade_;
  Uint8 table_[256] = {};
};

// Blended glyphs' coverage values faded in place (fade 0 leaves them).
void FadeCoverage(Uint8* values, std::size_t count, Uint8 fade);

// A colour faded into the background it is drawn over: each channel
// (c * (255 - fade) + bg * fade + 127) / 255.
SDL_Color FadedColour(SDL_Color c, SDL_Color bg, Uint8 fade);

// The mode to draw with: on an opaque background the background stays and
// solid or shaded glyphs fade into it, drawn in fg faded (FadedColour);
// blended glyphs fade by their coverage, wherever they are drawn. The fade
// stays set for what it still asks of the drawing.
DrawingMode FadedMode(const DrawingMode& mode);

// The colour the block is filled with: bg, except that a transparent
// background equal to fg becomes white (for black glyphs) or black, so that
// the glyphs stay visible.
SDL_Color Background(const DrawingMode& mode);

// Where a line of lineWidth pixels is drawn across a block of blockWidth:
// one x for each alignment the mode asks for, in the order they are drawn.
struct LinePlaces {
  int count = 0;
  int x[3] = {0, 0, 0};
};
LinePlaces PlacesOf(const DrawingMode& mode, int blockWidth, int lineWidth);

// How a text box draws for these flags.
DrawingMode BoxDrawingMode(SDL_Color fg, SDL_Color bg, int flags);

}  // namespace wordblit::detail

#endif
