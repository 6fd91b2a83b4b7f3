// A colour-keyed block's pixels put on a destination under a fade.
// Internal to src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_KEYED_FADE_H
#define WORDBLIT_TEXT_PAINT_KEYED_FADE_H

#include <SDL.h>

#include <optional>

#include "text/paint/sdl_blend.h"

namespace wordblit::detail {

// How a pixel of a colour-keyed block (one that is not its key) lands on
// dest when the text fades: as SDL's blit of the block made translucent
// with SDL_SetAlpha(block, SDL_SRCALPHA, 255 - fade) writes it. Where SDL's
// blit ignores that alpha or refuses it (destinations with an alpha channel,
// 8-bit palettes), as SDL's blit of a per-pixel-alpha pixel of the pixel's
// colour at alpha 255 - fade writes it instead.
class KeyedFade {
 public:
  // The rule for dest's format and a fade of 1 to 254, or none where the
  // blend is not known exactly (the caller draws through a block).
  static std::optional<KeyedFade> For(const SDL_PixelFormat* dest, Uint32 key,
                                      Uint8 fade);
  // Whether the surface alpha of a keyed block takes effect on dest: then
  // SDL's own blit of the block fades it, otherwise the block is made one
  // with per-pixel alpha first.
  static bool SdlFadesKeyedBlocksOnto(const SDL_PixelFormat* dest);

  // Calls action(over) once, `over(d, pixel)` giving the pixel written in
  // place of d for the block's `pixel`: the blend is chosen once, not for
  // every pixel.
  template <typename Action>
  decltype(auto) Visit(Action&& action) const {
    if (surface_) {
      return surface_->Visit([&](const auto& blend) {
        return action(
            [&blend](Uint32 d, Uint32 pixel) { return blend.Blend(d, pixel); });
      });
    }
    return pixelAlpha_->Visit([&](const auto& blend) {
      return action([&blend, this](Uint32 d, Uint32 pixel) {
        if (pixel != lastPixel_) {
          lastPixel_ = pixel;
          SDL_GetRGB(pixel, format_, &r_, &g_, &b_);
        }
        return blend.Blend(d, r_, g_, b_, alpha_);
      });
    });
  }

  // The pixel written in place of d for the block's `pixel`, the blend
  // chosen for this pixel (Visit chooses it once for many).
  Uint32 Apply(Uint32 d, Uint32 pixel) const {
    return Visit([&](const auto& over) { return over(d, pixel); });
  }

 private:
  KeyedFade() = default;

  std::optional<SurfaceAlphaBlend> surface_;
  std::optional<PixelAlphaBlend> pixelAlpha_;
  SDL_PixelFormat* format_ = nullptr;
  Uint8 alpha_ = 255;
  // The colour of the last pixel asked for: a text has few.
  mutable Uint32 lastPixel_ = 0;
  mutable Uint8 r_ = 0, g_ = 0, b_ = 0;
};

}  // namespace wordblit::detail

#endif
