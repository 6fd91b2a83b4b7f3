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
// Each works on pixel values as the library's pixel access reads them (the
// native 16- or 32-bit unit; three bytes as SDL 1.2 assembles them; the index
// of an 8-bit pixel) and depends on nothing but the two pixels, except where
// ExactAt() says otherwise. exact() is false for a format not covered; the
// caller then blits the block as before.
//
// The rules, as SDL's sources give them ("a" the alpha, s the source, d the
// destination; "unsigned" steps wrap at 32 bits):
//
// Classic SDL 1.2.15 (its MMX blitters are compiled out for GCC):
//  Per-pixel alpha:
//  - 32-bit with R, G, B at 0xFF0000, 0xFF00, 0xFF (xrgb, argb): a 0 leaves
//    d; a 255 stores the colour; otherwise d + ((s - d) * a >> 8) a channel.
//    The top byte, alpha or padding, always stays d's.
//  - rgb565, rgb555: alpha cut to 5 bits (a >> 3); below 1 leaves d, at 31
//    stores the colour's top bits, otherwise the packed 5-bit blend of
//    Packed565 / Packed555. rgb555's unused bit is cleared when written.
//  - Every other covered format (bgr565, bgr555, 24-bit, xbgr, abgr, rgba,
//    bgra, rgbx, bgrx): a 0 leaves d; otherwise, 255 included, each channel
//    d + (((s - d) * a + 255) >> 8) on d's field shifted up by its loss.
//    Alpha stays d's; padding becomes 0, except that where red sits in the
//    low byte of 32 bits (xbgr, abgr) a fall in red sets bit 24.
//  - 8-bit palettes: every pixel, alpha 0 included, is blended as above
//    from its palette colour and moved to SDL's nearest colour for the
//    result's 3-3-2 bits, so even alpha 0 may change the index.
//  Surface alpha on a keyed block:
//  - Formats without alpha: alpha 0 leaves d; 1 to 254: key pixels leave d,
//    others blend as the generic rule above with padding 0; 255: key pixels
//    leave d, others are copied (16-bit whole, else R, G, B bits only).
//  - Formats with alpha: the surface alpha and the key are ignored; the
//    block's own alpha blends it by the per-pixel rules above.
//  - 8-bit: below 255 SDL refuses the blit (d stays); at 255 a key copy.
//
// SDL-2-based SDL 1.2 (sdl12-compat over SDL2 2.26, x86-64 for the first
// rule and the two 16-bit ones): destination alpha is always left as it was
// (sdl12-compat saves it and writes it back), subject to ExactAt().
//  Per-pixel alpha:
//  - 32-bit xrgb, argb: a 0 leaves d; a 255 stores s whole (padding 255);
//    otherwise (s * a >> 8) + (d * (255 - a) >> 8) per byte, the top byte
//    (a * 255 >> 8) + (d * (255 - a) >> 8), so padding changes.
//  - 32-bit xbgr, abgr: a 0 leaves d; a 255 stores the colour with top byte
//    255; otherwise as classic's xrgb rule, top byte a + (t * (255 - a) >> 8).
//  - rgb565, rgb555: as classic.
//  - Other covered formats: a 0 leaves d; otherwise d + (s - d) * a / 255 in
//    int (toward zero) on d's field expanded by v * 255 / (2^n - 1);
//    padding and unused bits become 0.
//  - 8-bit palettes: as classic, with the / 255 blend.
//  Surface alpha on a keyed block:
//  - Formats without alpha: alpha 0 leaves d; 1 to 254: key pixels leave d,
//    others blend by the / 255 rule with padding 0; 255: key pixels leave d,
//    others keep their R, G, B bits only.
//  - Formats with alpha: the surface alpha is ignored, the key honoured
//    (alpha bits aside); others blend by the block's own alpha as
//    s * a / 255 + (255 - a) * d / 255 (SDL_Blit_Slow).
//  - 8-bit: SDL refuses every such blit; d stays.
#ifndef WORDBLIT_TEXT_PAINT_SDL_BLEND_H
#define WORDBLIT_TEXT_PAINT_SDL_BLEND_H

#include <SDL.h>

#include <variant>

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
bool KeepsDestinationAlpha(SdlLibrary library, const SDL_Surface* dest, int x,
                           int y, int w, int h);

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
    return std::visit(static_cast<Action&&>(action), family_);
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

  // The pixel SDL leaves in place of `dest` under block pixel `source`.
  Uint32 Blend(Uint32 dest, Uint32 source) const {
    return std::visit([&](const auto& f) { return f.Blend(dest, source); },
                      family_);
  }
  // As PixelAlphaBlend::Visit, with Uint32 Blend(Uint32 dest, Uint32 source).
  template <typename Action>
  decltype(auto) Visit(Action&& action) const {
    return std::visit(static_cast<Action&&>(action), family_);
  }

 private:
  SdlLibrary library_;
  Family family_;
};

}  // namespace wordblit::detail

#endif
