#include "text/glyphs/glyph_set.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "gfx/internal/surface_ptr.h"
#include "text/glyphs/glyph_store.h"

namespace wordblit::detail {
namespace {

// What a glyph costs the budget beyond its pixels, and a kerning pair.
constexpr std::size_t kGlyphBytes = sizeof(Glyph) + 16;
constexpr std::size_t kPageBytes = sizeof(std::array<Glyph*, 256>);
constexpr std::size_t kKernPairBytes = sizeof(std::uint32_t) + sizeof(int);

// True when SDL_ttf positions this font's glyphs as a scalable font's:
// height = ascent - descent + 1. A font of fixed sizes has height = ascent
// and descent 0 in SDL_ttf 2.0, and places its glyphs otherwise.
bool Scalable(const FontIdentity& d) {
  return d.height == d.ascent - d.descent + 1;
}

// Copies the rows of an 8-bit rendering (SDL_ttf's solid glyph).
bool CopyIndexRows(SDL_Surface* surface, GlyphPixels* out) {
  if (surface->format->BytesPerPixel != 1) return false;
  out->width = surface->w;
  out->rows = surface->h;
  out->values.resize(static_cast<std::size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; ++y) {
    std::memcpy(out->values.data() + static_cast<std::size_t>(y) * surface->w,
                static_cast<const Uint8*>(surface->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface->pitch,
                surface->w);
  }
  return true;
}

// Copies the alpha of a 32-bit rendering (SDL_ttf's blended glyph, whose
// alpha is the anti-aliased glyph's coverage).
bool CopyAlphaRows(SDL_Surface* surface, GlyphPixels* out) {
  const SDL_PixelFormat* f = surface->format;
  if (f->BytesPerPixel != 4 || f->Amask != Uint32{0xFF} << f->Ashift) {
    return false;
  }
  out->width = surface->w;
  out->rows = surface->h;
  out->values.resize(static_cast<std::size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint8* to = out->values.data() + static_cast<std::size_t>(y) * surface->w;
    for (int x = 0; x < surface->w; ++x) {
      Uint32 pixel;
      std::memcpy(&pixel, row + 4 * x, sizeof pixel);
      to[x] = static_cast<Uint8>((pixel & f->Amask) >> f->Ashift);
    }
  }
  return true;
}

// The character whose metrics give the bold overhang.
constexpr Uint16 kProbe = 'M';

// The serial of the next set made (single-threaded, as SDL 1.2 is).
std::uint64_t NextSerial() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

GlyphSet::GlyphSet(TTF_Font* font, FontIdentity identity)
    : font_(font), identity_(std::move(identity)), serial_(NextSerial()) {
  identity_.OwnNames();
  const FontIdentity& d = identity_;
  const int lines = TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH;
  usable_ = (d.style & lines) == 0 && Scalable(d);
  if (usable_ && (d.style & TTF_STYLE_BOLD) != 0) {
    const FontSettingScope setting(font_, d.style, d.outline);
    overhang_ = MeasureOverhang();
    usable_ = overhang_ >= 0;
  }
  bytes_ = sizeof(GlyphSet) + identity_.family.size() + identity_.face.size();
}

// SDL_ttf 2.0 keeps its bold overhang to itself. It adds it to every
// glyph's advance when it emboldens, so it is the difference between an
// advance with the bold style and without it. Switching the style empties
// SDL_ttf's own glyph cache and nothing else; the style is set back as it
// was (TTF_GetFontStyle includes the face's own style, which
// TTF_SetFontStyle adds anyway). -1 when SDL_ttf cannot tell.
int GlyphSet::MeasureOverhang() {
  const int style = TTF_GetFontStyle(font_);
  int bold = 0, plain = 0;
  const bool measured = TTF_GlyphMetrics(font_, kProbe, nullptr, nullptr,
                                         nullptr, nullptr, &bold) == 0;
  TTF_SetFontStyle(font_, style & ~TTF_STYLE_BOLD);
  const bool measuredPlain = TTF_GlyphMetrics(font_, kProbe, nullptr, nullptr,
                                              nullptr, nullptr, &plain) == 0;
  TTF_SetFontStyle(font_, style);
  if (!measured || !measuredPlain || bold < plain) return -1;
  return bold - plain;
}

Glyph& GlyphSet::Load(Uint16 ch) {
  auto& page = pages_[ch >> 8];
  if (!page) {
    page = std::make_unique<std::array<Glyph*, 256>>();
    page->fill(nullptr);
    bytes_ += kPageBytes;
  }
  Glyph& glyph = glyphs_.emplace_back();
  glyph.ch = ch;
  const FontSettingScope setting(font_, identity_.style, identity_.outline);
  glyph.index = TTF_GlyphIsProvided(font_, ch);

  glyph.known = TTF_GlyphMetrics(font_, ch, &glyph.minx, &glyph.maxx,
                                 &glyph.miny, &glyph.maxy, &glyph.advance) == 0;
  (*page)[ch & 0xFF] = &glyph;
  bytes_ += kGlyphBytes;
  return glyph;
}

const GlyphPixels* GlyphSet::Pixels(const Glyph& constGlyph, GlyphKind kind) {
  // The set owns its glyphs; callers see them read-only.
  Glyph& glyph = const_cast<Glyph&>(constGlyph);
  const bool mono = kind == GlyphKind::kMono;
  bool& rendered = mono ? glyph.monoRendered : glyph.grayRendered;
  bool& failed = mono ? glyph.monoFailed : glyph.grayFailed;
  if (!rendered && !failed) {
    if (Render(glyph, kind)) {
      rendered = true;
    } else {
      failed = true;
    }
  }
  if (failed) {
    SDL_SetError("glyph %u could not be rendered", glyph.ch);
    return nullptr;
  }
  return mono ? &glyph.mono : &glyph.gray;
}

bool GlyphSet::Render(Glyph& glyph, GlyphKind kind) {
  const SDL_Color white = {255, 255, 255, 0};
  const bool mono = kind == GlyphKind::kMono;
  const FontSettingScope setting(font_, identity_.style, identity_.outline);

  const SurfacePtr surface(
      mono ? TTF_RenderGlyph_Solid(font_, glyph.ch, white)
           : TTF_RenderGlyph_Blended(font_, glyph.ch, white));
  TheGlyphStore().CountRender();
  if (!surface) return false;
  const bool lock = SDL_MUSTLOCK(surface.get());
  if (lock && SDL_LockSurface(surface.get()) != 0) return false;
  GlyphPixels& out = mono ? glyph.mono : glyph.gray;
  const bool copied = surface->w == 0 || surface->h == 0 ||
                      (surface->pixels != nullptr &&
                       (mono ? CopyIndexRows(surface.get(), &out)
                             : CopyAlphaRows(surface.get(), &out)));
  if (lock) SDL_UnlockSurface(surface.get());
  if (copied) bytes_ += out.values.size();
  return copied;
}

int GlyphSet::DigitCell() {
  if (digitCell_ < 0) {
    digitCell_ = 0;
    for (Uint16 d = '0'; d <= '9'; ++d) {
      digitCell_ = std::max(digitCell_, Get(d).advance);
    }
  }
  return digitCell_;
}

int GlyphSet::LookUpKerning(int previousIndex, int index) {
  if (previousIndex <= 0 || index <= 0 || previousIndex > 0xFFFF ||
      index > 0xFFFF) {
    return TTF_GetFontKerningSize(font_, previousIndex, index);
  }
  const std::uint32_t key = KernKey(previousIndex, index);

  if (kernKeys_.empty()) {
    kernKeys_.assign(64, 0);
    kernValues_.assign(64, 0);
  }
  std::size_t mask = kernKeys_.size() - 1;
  std::size_t slot = KernSlot(key, mask);
  while (kernKeys_[slot] != 0) {
    if (kernKeys_[slot] == key) return kernValues_[slot];
    slot = (slot + 1) & mask;
  }
  const int value = TTF_GetFontKerningSize(font_, previousIndex, index);
  if (2 * (kernCount_ + 1) > kernKeys_.size()) {
    // Grows to twice the size, placing every pair again.
    std::vector<std::uint32_t> keys(2 * kernKeys_.size(), 0);
    std::vector<int> values(keys.size(), 0);
    mask = keys.size() - 1;
    for (std::size_t i = 0; i < kernKeys_.size(); ++i) {
      if (kernKeys_[i] == 0) continue;
      std::size_t s = KernSlot(kernKeys_[i], mask);
      while (keys[s] != 0) s = (s + 1) & mask;
      keys[s] = kernKeys_[i];
      values[s] = kernValues_[i];
    }
    bytes_ += (keys.size() - kernKeys_.size()) * kKernPairBytes;
    kernKeys_.swap(keys);
    kernValues_.swap(values);
    slot = KernSlot(key, mask);
    while (kernKeys_[slot] != 0) slot = (slot + 1) & mask;
  } else if (kernCount_ == 0) {
    bytes_ += kernKeys_.size() * kKernPairBytes;
  }
  kernKeys_[slot] = key;
  kernValues_[slot] = value;
  ++kernCount_;
  return value;
}

}  // namespace wordblit::detail
