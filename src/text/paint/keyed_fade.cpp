#include "text/paint/keyed_fade.h"

#include "gfx/internal/surface_ptr.h"

namespace wordblit::detail {

bool KeyedFade::SdlFadesKeyedBlocksOnto(const SDL_PixelFormat* dest) {
  return dest->Amask == 0 && dest->BytesPerPixel > 1;
}

std::optional<KeyedFade> KeyedFade::For(const SDL_PixelFormat* dest, Uint32 key,
                                        Uint8 fade) {
  KeyedFade made;
  made.format_ = const_cast<SDL_PixelFormat*>(dest);
  made.alpha_ = static_cast<Uint8>(255 - fade);
  if (!SdlFadesKeyedBlocksOnto(dest)) {
    made.pixelAlpha_.emplace(dest, RunningSdlLibrary());
    if (!made.pixelAlpha_->exact()) return std::nullopt;
    SDL_GetRGB(0, made.format_, &made.r_, &made.g_, &made.b_);
    return made;
  }
  // A block of one pixel in dest's format, keyed and made translucent as
  // the faded block would be: the blend reads its key, alpha and flags.
  const SurfacePtr probe(
      SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, dest->BitsPerPixel, dest->Rmask,
                           dest->Gmask, dest->Bmask, dest->Amask));
  if (!probe) return std::nullopt;
  SDL_SetColorKey(probe.get(), SDL_SRCCOLORKEY, key);
  SDL_SetAlpha(probe.get(), SDL_SRCALPHA, made.alpha_);
  made.surface_.emplace(probe.get(), dest, RunningSdlLibrary());
  if (!made.surface_->exact()) return std::nullopt;
  return made;
}

}  // namespace wordblit::detail
