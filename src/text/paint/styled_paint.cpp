// A styled text's layers composed onto its block or straight into its
// destination: one record, one compositor, a rule per mode.
#include "text/paint/styled_paint.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

#include "gfx/internal/display_values.h"
#include "gfx/internal/pixel_access.h"
#include "text/paint/block_painters.h"
#include "text/paint/in_place_steps.h"
#include "text/paint/keyed_fade.h"
#include "text/paint/sdl_blend.h"
#include "text/paint/styled_compose.h"
#include "text/paint/styled_fours.h"
#include "text/paint/styled_record.h"
#include "text/paint/styled_sinks.h"
#include "text/paint/styled_solid.h"

namespace wordblit::detail {
namespace {

// Each colour id's colour (see ColourIdsOf) as the mode draws it: on an
// opaque background solid and shaded layers fade into it (fg is faded
// already, by FadedMode).
std::vector<SDL_Color> ColourTable(const StyledText& styled,
                                   const DrawingMode& mode) {
  std::vector<SDL_Color> colours{mode.fg};
  for (const SDL_Color& c : styled.Colours()) colours.push_back(c);
  colours.push_back(styled.outlineColor());
  colours.push_back(styled.shadowColor());
  if (mode.fade != 0 && !mode.transparent && mode.glyphs != Glyphs::kBlended) {
    for (std::size_t k = 1; k < colours.size(); ++k) {
      colours[k] = FadedColour(colours[k], Background(mode), mode.fade);
    }
  }
  return colours;
}

// A draw's record and target, each owner's colour (and pixel, for solid
// glyphs), and the compositor: all made before anything is written, so that
// composing allocates nothing.
class Composition {
 public:
  Composition(const StyledRecord& record, const BlockLines& lines,
              const BlockTarget& target, const DrawingMode& mode)
      : mode(mode),
        target(target),
        record(record),
        blockWidth(lines.lineSet.BlockWidth()),
        composer_(record, lines.lineSet.BlockWidth(), target) {
    const std::vector<SDL_Color> colours =
        ColourTable(lines.lineSet.styled->styled(), mode);
    owners.reserve(record.owners.size());
    for (const StyledOwner& o : record.owners) {
      owners.push_back(colours[o.colour]);
    }
    if (mode.glyphs != Glyphs::kSolid) return;
    pixels.reserve(owners.size());
    for (const SDL_Color& c : owners) {
      pixels.push_back(MapRgb(target.surface->format, c));
    }
  }

  // Composes every pixel with `rule` (every one of the block's with
  // `every`).
  template <typename Rule>
  void Run(const Rule& rule, bool every = false) {
    pixel_access::WithDepth(target.surface->format,
                            [&](auto depth) { RunAt(depth, rule, every); });
  }
  // As Run, for pixels of depth's bytes.
  template <typename Depth, typename Rule>
  void RunAt(Depth, const Rule& rule, bool every = false) {
    RuleSink<Depth::value, Rule> sink(rule, every);
    composer_.Compose(sink);
  }

  // Composes every pixel with `sink`.
  void Compose(StyledRowSink& sink) { composer_.Compose(sink); }

  const DrawingMode& mode;
  const BlockTarget& target;
  const StyledRecord& record;
  long long blockWidth;
  std::vector<SDL_Color> owners;
  std::vector<Uint32> pixels;

 private:
  StyledComposer composer_;
};

// Solid, shaded or blended glyphs on an opaque or keyed background. False
// where blended glyphs are to be blended as SDL blends them (`exact`) and
// that blend is not known for the target's format.
bool ComposeOpaque(Composition& c, const OpaqueWrite& write, bool exact) {
  SDL_PixelFormat* f = c.target.surface->format;
  const DrawingMode& mode = c.mode;
  const SDL_Color background = Background(mode);
  if (mode.glyphs == Glyphs::kSolid) {
    // Written layer by layer, unless each pixel is to be faded once.
    if (write.fade == nullptr) {
      WriteSolid(c.record, c.target, c.blockWidth, c.pixels.data());
    } else {
      c.Run(SolidRule{c.pixels.data(), write});
    }
    return true;
  }
  if (mode.glyphs == Glyphs::kBlended) {
    const PixelAlphaBlend blend(f, RunningSdlLibrary());
    if (blend.exact()) {
      blend.VisitAtDepth(f, [&](const auto& blender, auto depth) {
        using Blender = std::decay_t<decltype(blender)>;
        c.RunAt(depth, BlendedOverRule<Blender>{c.owners.data(),
                                                Fader(mode.fade), blender,
                                                MapRgb(f, background), write});
      });
      return true;
    }
    if (exact) return false;
  }
  PixelCache cache;
  c.Run(ShadedRule{c.owners.data(), background, f, &cache, write});
  return true;
}

// Blended glyphs on a transparent background onto dest. False where SDL's
// blend for dest's format is not known.
bool ComposeOntoDest(Composition& c) {
  SDL_PixelFormat* f = c.target.surface->format;
  const PixelAlphaBlend blend(f, RunningSdlLibrary());
  if (!blend.exact()) return false;
  const bool palette = f->BytesPerPixel == 1;
  blend.VisitAtDepth(f, [&](const auto& blender, auto depth) {
    using Blender = std::decay_t<decltype(blender)>;
#if WORDBLIT_BLEND_SIMD
    if constexpr (std::is_same_v<Blender, sdl_blend::classic::RgbToRgb>) {
      OverRgbSink sink(c.owners.data(), c.mode.fade);
      return c.Compose(sink);
    }
#endif
    c.RunAt(depth,
            AlphaOntoDest<Blender>{c.owners.data(), Fader(c.mode.fade), blender,
                                   c.mode.fg, palette},
            palette);
  });
  return true;
}

// The pixels of a keyed text's colours in dest's format.
std::vector<Uint32> KeyedPixels(const StyledText& styled,
                                const DrawingMode& mode,
                                const SDL_PixelFormat* f) {
  std::vector<Uint32> pixels;
  for (const SDL_Color& c : ColourTable(styled, mode)) {
    pixels.push_back(MapRgb(f, c));
  }
  return pixels;
}

}  // namespace

bool PaintStyled(SDL_Surface* block, const BlockLines& lines,
                 const DrawingMode& mode) {
  StyledRecord& record = TheStyledRecord();
  if (!RecordStyled(lines, mode, &record)) return false;
  const BlockTarget whole{block, 0, 0, RectAt(0, 0, block->w, block->h),
                          block->h};
  Composition c(record, lines, whole, mode);
  if (mode.perPixelAlpha) {
    c.Run(AlphaIntoBlock{c.owners.data(), Fader(mode.fade)});
    return true;
  }
  OpaqueWrite write;
  write.keyed = mode.transparent;
  write.key = MapRgb(block->format, Background(mode));
  ComposeOpaque(c, write, false);
  return true;
}

InPlace DrawStyledInPlace(SDL_Surface* dest, const BlockLines& lines,
                          const DrawingMode& mode, long long left,
                          long long top, const surface_copy::Clipped& c,
                          SDL_Rect* location) {
  const bool keyed = mode.transparent && !mode.perPixelAlpha;
  const bool blended = mode.glyphs == Glyphs::kBlended;
  if (keyed && blended) return InPlace::kNotHere;
  if (blended && !PixelAlphaBlend(dest->format, RunningSdlLibrary()).exact()) {
    return InPlace::kNotHere;
  }
  const bool shows = c.w > 0 && c.h > 0;
  StyledRecord& record = TheStyledRecord();
  if (shows && !RecordStyled(lines, mode, &record)) return InPlace::kNotHere;
  const Uint32 background = MapRgb(dest->format, Background(mode));
  std::optional<KeyedFade> fade;
  if (keyed) {
    const std::vector<Uint32> pixels =
        KeyedPixels(lines.lineSet.styled->styled(), mode, dest->format);
    if (std::find(pixels.begin(), pixels.end(), background) != pixels.end() ||
        HasUnusedBits(pixels, dest->format)) {
      return InPlace::kNotHere;
    }
    if (mode.fade != 0) {
      fade = KeyedFade::For(dest->format, background, mode.fade);
      if (!fade) return InPlace::kNotHere;
    }
  }
  const BlockTarget target{dest, left, top + lines.rows.top,
                           RectAt(c.x, c.y, c.w, c.h), lines.rows.count};
  std::optional<Composition> made;
  if (shows) made.emplace(record, lines, target, mode);
  DestLock lock;
  const InPlace started = StartDrawing(
      dest, c, location, &lock, mode.transparent ? nullptr : &background);
  if (started != InPlace::kDrawn || !shows) return started;
  if (mode.transparent && mode.fade == 255) return started;
  Composition& composition = *made;
  if (mode.perPixelAlpha) {
    ComposeOntoDest(composition);
  } else {
    ComposeOpaque(composition, {keyed, background, fade ? &*fade : nullptr},
                  true);
  }
  return InPlace::kDrawn;
}

}  // namespace wordblit::detail
