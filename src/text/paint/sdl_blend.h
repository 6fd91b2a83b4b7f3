// The exact pixels SDL_BlitSurface writes when it blends a text block onto a
// destination, on both SDL 1.2 libraries, so that text can be blended into
// the destination in place with the same bytes the block's blit would give.
//
// Two blits are described, each per destination format:
//
//  - PixelAlphaBlend: a block with per-pixel alpha in TTF_RenderText_Blended's
//    masks (A 0xFF000000, R 0x00FF0000, G 0x0000FF00, B 0x000000FF,
//    SDL_SRCALPHA), every pixel the text colour r, g, b with alpha a.
//  - SurfaceAlphaBlend: an opaque block in the destination's own format (and
//    palette), colour-keyed with SDL_SRCCOLORKEY | SDL_RLEACCEL, then made
//    translucent with SDL_SetAlpha(block, SDL_SRCALPHA, alpha).
//
// Both work on pixel values as the library's pixel access reads them (the
// native 16- or 32-bit unit, three bytes as SDL 1.2 assembles them, the
// index of an 8-bit pixel), and each result depends on the two pixels only;
// on sdl12-compat a destination with alpha also needs ExactAt() for the
// blit's place. exact() is false for a format not covered: the caller then
// blits the block as before.
//
// The rules (a the alpha, s the source, d the destination; "unsigned" steps
// wrap at 32 bits; "the colour's top bits" is each channel shifted down by
// its loss):
//
// Classic SDL 1.2.15 (its MMX blitters are compiled out for GCC):
//  Per-pixel alpha:
//  - xrgb8888, argb8888: a 0 leaves d, a 255 stores the colour, otherwise
//    each channel is d + ((s - d) * a >> 8) (floor). The top byte, alpha or
//    padding, is always d's.
//  - rgb565, rgb555: a >> 3 is the alpha; 0 (a < 8) leaves d, 31 (a >= 248)
//    stores the colour's top bits, otherwise Packed565 / Packed555 blend the
//    5-bit way. rgb555's unused bit is cleared wherever a pixel is written.
//  - Other covered formats (bgr565, bgr555, rgb888, bgr888, xbgr8888,
//    abgr8888, rgba8888, bgra8888, rgbx8888, bgrx8888): a 0 leaves d;
//    otherwise, 255 included, each channel is d + (((s - d) * a + 255) >> 8)
//    in unsigned, on d's field shifted up by its loss (no bit copying), and
//    stored shifted down by it. Alpha stays d's; padding and unused bits
//    become 0, but where red is the low byte of 32 bits (xbgr8888, abgr8888)
//    a fall in red with (s - d) * a + 255 < 0 also sets bit 24 (padding 1,
//    or alpha's low bit).
//  - 8-bit palettes: every pixel, alpha 0 included, blends its palette
//    colour as above and becomes the colour SDL_MapRGB gives for the 3-3-2
//    dither colour of the result's top bits: even alpha 0 may change it.
//  Surface alpha on a keyed block:
//  - Formats without alpha: alpha 0 leaves d. 1 to 254: pixels equal to the
//    key leave d; others blend by the generic rule above, the block's pixel
//    unpacked as d's, padding 0. 255: key pixels leave d, others are copied,
//    16-bit ones whole, 24- and 32-bit ones R, G, B bits only.
//  - Formats with alpha: the surface alpha and the key are not looked at;
//    the block's own alpha blends each pixel, by the xrgb rule when alpha is
//    the top byte (argb8888, abgr8888), else by the generic rule. A keyed
//    block that SDL has RLE-encoded comes back from SDL_SetAlpha with every
//    pixel of the key's colour set to the key: pass the pixels read after it.
//  - 8-bit: below 255 SDL refuses the blit and d stays; at 255, a key copy.
//
// SDL-2-based SDL 1.2 (sdl12-compat over SDL2 2.26; xrgb, argb, rgb565 and
// rgb555 on x86-64 only, where SDL2 takes its MMX or plain C blitters):
// a destination's alpha channel always ends as it was, sdl12-compat saving
// it before SDL2's blit and writing it back after (see ExactAt()).
//  Per-pixel alpha:
//  - xrgb8888, argb8888: a 0 leaves d, a 255 stores s whole (padding 255);
//    otherwise each byte v of d becomes (w * m >> 8) + (v * (255 - a) >> 8),
//    w the source's byte there and m = a, except in the top byte, where w is
//    a and m 255: padding changes too.
//  - xbgr8888, abgr8888: a 0 leaves d, a 255 stores the colour with top byte
//    255; otherwise each channel is d + ((s - d) * a >> 8) (floor) and the
//    top byte t becomes a + (t * (255 - a) >> 8).
//  - rgb565, rgb555: as classic SDL.
//  - Other covered formats: a 0 leaves d; otherwise each channel is
//    d + (s - d) * a / 255 in int (toward zero) on d's n-bit field expanded
//    to v * 255 / (2^n - 1), stored shifted down by its loss; padding and
//    unused bits become 0.
//  - 8-bit palettes: as classic SDL, with the / 255 blend.
//  Surface alpha on a keyed block:
//  - Formats without alpha: alpha 0 leaves d. 1 to 254: key pixels leave d,
//    others blend by the / 255 rule (both pixels expanded), padding 0. 255:
//    key pixels leave d, others are stored with their R, G, B bits only.
//  - Formats with alpha: the surface alpha is not looked at; pixels whose
//    colour is the key's, whatever their alpha, leave d; others blend by
//    their own alpha a: s * a / 255 (below 255) + (255 - a) * d / 255.
//  - 8-bit: SDL refuses every such blit; d stays.
#ifndef WORDBLIT_TEXT_PAINT_SDL_BLEND_H
#define WORDBLIT_TEXT_PAINT_SDL_BLEND_H

#include <SDL.h>

#include <type_traits>
#include <utility>
#include <variant>

#include "gfx/internal/pixel_access.h"
#include "text/paint/sdl_blend_classic.h"
#include "text/paint/sdl_blend_compat.h"
#include "text/paint/sdl_blend_shared.h"

namespace wordblit::detail {

// The SDL 1.2 library the program runs on.
enum class SdlLibrary { kClassic, kCompat };

// From SDL_Linked_Version(): the SDL-2-based one reports 1.2.50 or later.
SdlLibrary RunningSdlLibrary();

// Whether SDL's blit of a w x h block (or source rectangle) with per-pixel or
// surface alpha, placed at (x, y) on `dest` with SDL_BlitSurface(block, src,
// dest, &place), leaves each destination pixel its own alpha. Always true
// on classic SDL and for formats without alpha. sdl12-compat saves the alpha
// of the rectangle from (x, y) to dest's right and bottom edges and writes
// it back, at that rectangle's row length, over the rectangle SDL2 blitted:
// true only when the two start at the same place and either have the same
// width or the blitted one is one row of at most that width. Otherwise rows
// below the first take other pixels' alpha, or bytes read past the copy.
// (A blit with a null place keeps alpha on both libraries.)
bool KeepsDestinationAlpha(SdlLibrary library, const SDL_Surface* dest, int x,
                           int y, int w, int h);

// Whether PixelAlphaBlend chooses a blender of type B for pixels of
// `bytes` bytes: pixel loops are compiled for those depths alone.
template <typename B>
constexpr bool ChosenForBytes(int bytes) {
  namespace sb = sdl_blend;
  if constexpr (std::is_same_v<B, sb::NotCovered>) {
    return false;
  } else if constexpr (std::is_same_v<B, sb::Packed565> ||
                       std::is_same_v<B, sb::Packed555>) {
    return bytes == 2;
  } else if constexpr (std::is_same_v<B, sb::classic::RgbToRgb> ||
                       std::is_same_v<B, sb::compat::MmxRgb> ||
                       std::is_same_v<B, sb::compat::RgbToBgr>) {
    return bytes == 4;
  } else if constexpr (std::is_same_v<B, sb::classic::Palette> ||
                       std::is_same_v<B, sb::compat::Palette>) {
    return bytes == 1;
  } else {
    return bytes >= 2 && bytes <= 4;
  }
}

// SDL's blend of the per-pixel-alpha block onto one destination format.
class PixelAlphaBlend {
 public:
  using Family =
      std::variant<sdl_blend::NotCovered, sdl_blend::Packed565,
                   sdl_blend::Packed555, sdl_blend::classic::RgbToRgb,
                   sdl_blend::classic::Channels, sdl_blend::classic::Palette,
                   sdl_blend::compat::MmxRgb, sdl_blend::compat::RgbToBgr,
                   sdl_blend::compat::Channels, sdl_blend::compat::Palette>;

  // The palette of an 8-bit format is read now: make a new one after a
  // palette change.
  PixelAlphaBlend(const SDL_PixelFormat* dest, SdlLibrary library);

  bool exact() const { return family_.index() != 0; }
  // exact() and KeepsDestinationAlpha() for that blit.
  bool ExactAt(const SDL_Surface* dest, int x, int y, int w, int h) const {
    return exact() && KeepsDestinationAlpha(library_, dest, x, y, w, h);
  }

  // The pixel SDL leaves in place of `dest` (one pixel at a time).
  Uint32 Blend(Uint32 dest, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const {
    return std::visit([&](const auto& f) { return f.Blend(dest, r, g, b, a); },
                      family_);
  }
  // Calls action(blender) once with the blender of this format, whose
  // inline Uint32 Blend(Uint32 dest, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
  // gives Blend()'s result without choosing the format again: for inner
  // loops.
  template <typename Action>
  decltype(auto) Visit(Action&& action) const {
    return std::visit(std::forward<Action>(action), family_);
  }
  // Calls action(blender, depth) once, with the blender as Visit gives it
  // and depth pixel_access::WithDepth's for `dest` (this blend's format);
  // the action is compiled only for the depths each blender is chosen for.
  template <typename Action>
  void VisitAtDepth(const SDL_PixelFormat* dest, Action&& action) const {
    Visit([&](const auto& blender) {
      using Blender = std::decay_t<decltype(blender)>;
      pixel_access::WithDepth(dest, [&](auto depth) {
        if constexpr (ChosenForBytes<Blender>(decltype(depth)::value)) {
          action(blender, depth);
        }
      });
    });
  }

 private:
  SdlLibrary library_;
  Family family_;
};

// SDL's blend of the keyed block made translucent with a surface alpha.
class SurfaceAlphaBlend {
 public:
  using Family =
      std::variant<sdl_blend::NotCovered, sdl_blend::Unchanged,
                   sdl_blend::KeyCopy, sdl_blend::classic::SurfaceKey,
                   sdl_blend::classic::OwnAlphaTop,
                   sdl_blend::classic::OwnAlphaChannels,
                   sdl_blend::compat::SurfaceKey, sdl_blend::compat::SlowKey>;

  // `block` after its SDL_SetAlpha: its key, alpha and flags are read now.
  // Not covered unless the block is in `dest`'s format (and palette), has
  // SDL_SRCCOLORKEY and SDL_SRCALPHA, and, on classic SDL, no RLE request
  // with the alpha (SDL_SetAlpha with SDL_RLEACCEL takes other blitters).
  SurfaceAlphaBlend(const SDL_Surface* block, const SDL_PixelFormat* dest,
                    SdlLibrary library);

  bool exact() const { return family_.index() != 0; }
  bool ExactAt(const SDL_Surface* dest, int x, int y, int w, int h) const {
    return exact() && KeepsDestinationAlpha(library_, dest, x, y, w, h);
  }

  // The pixel SDL leaves in place of `dest` under block pixel `source`, as
  // read from the block after its SDL_SetAlpha.
  Uint32 Blend(Uint32 dest, Uint32 source) const {
    return std::visit([&](const auto& f) { return f.Blend(dest, source); },
                      family_);
  }
  // As PixelAlphaBlend::Visit, with Uint32 Blend(Uint32 dest, Uint32 source).
  template <typename Action>
  decltype(auto) Visit(Action&& action) const {
    return std::visit(std::forward<Action>(action), family_);
  }

 private:
  SdlLibrary library_;
  Family family_;
};

}  // namespace wordblit::detail

#endif
