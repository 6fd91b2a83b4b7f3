#include "text/styled/styled_text.h"

#include <algorithm>

#include "gfx/internal/surface_ptr.h"
#include "text/unicode/utf8.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

constexpr int kLines = TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH;

bool Refuse(const char* caller, const char* why) {
  SetError("%s: %s", caller, why);
  return false;
}

// The checks of a style that need nothing but the style.
bool StyleValid(const char* caller, const WordblitStyle& s,
                std::size_t length) {
  if (s.spanCount < 0) return Refuse(caller, "a negative span count");
  if (s.fallbackCount < 0) return Refuse(caller, "a negative fallback count");
  if (s.spanCount > 0 && s.spans == nullptr) {
    return Refuse(caller, "no spans but a span count");
  }
  if (s.fallbackCount > 0 && s.fallbacks == nullptr) {
    return Refuse(caller, "no fallbacks but a fallback count");
  }
  for (int i = 0; i < s.fallbackCount; ++i) {
    if (s.fallbacks[i] == nullptr) {
      SetError("%s: fallback %d is no font", caller, i);
      return false;
    }
  }
  for (int i = 0; i < s.spanCount; ++i) {
    const WordblitSpan& span = s.spans[i];
    if (span.first > length || span.bytes > length - span.first) {
      SetError(
          "%s: span %d (%zu bytes from %zu) lies outside the text of %zu "
          "bytes",
          caller, i, span.bytes, span.first, length);
      return false;
    }
  }
  if (s.outline < 0 || s.outline > WB_OUTLINE_MAX) {
    SetError("%s: an outline of %d pixels is outside 0 to %d", caller,
             s.outline, WB_OUTLINE_MAX);
    return false;
  }
  if (std::abs(s.shadowX) > WB_SHADOW_MAX ||
      std::abs(s.shadowY) > WB_SHADOW_MAX) {
    SetError("%s: a shadow offset of (%d, %d) is beyond %d pixels", caller,
             s.shadowX, s.shadowY, WB_SHADOW_MAX);
    return false;
  }
  if ((s.options & ~WB_TABULAR_DIGITS) != 0) {
    SetError("%s: unknown options %d", caller, s.options & ~WB_TABULAR_DIGITS);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<StyledText> StyledText::Make(
    const char* caller, TTF_Font* font, const WordblitStyle& style,
    const std::vector<WordblitSpan>& first, const std::string& text, bool utf8,
    std::size_t length, const std::vector<utf8::Replacement>& replaced) {
  if (!StyleValid(caller, style, length)) return nullptr;
  std::unique_ptr<StyledText> made(new StyledText);
  made->font_ = font;
  made->fallbacks_.assign(style.fallbacks,
                          style.fallbacks + style.fallbackCount);
  made->outline_ = style.outline;
  made->outlineColor_ = style.outlineColor;
  made->shadowX_ = style.shadowX;
  made->shadowY_ = style.shadowY;
  made->shadowColor_ = style.shadowColor;
  made->tabular_ = (style.options & WB_TABULAR_DIGITS) != 0;

  // Every span, in the text laid out: the markup's, then the style's.
  struct Range {
    std::size_t first, end;
    const WordblitSpan* span;
  };
  std::vector<Range> ranges;
  const auto add = [&](const WordblitSpan& span) {
    ranges.push_back({utf8::SanitisedOffset(replaced, span.first),
                      utf8::SanitisedOffset(replaced, span.first + span.bytes),
                      &span});
  };
  for (const WordblitSpan& span : first) add(span);
  for (int i = 0; i < style.spanCount; ++i) add(style.spans[i]);

  // Runs from every place a span begins or ends: each run's colour is the
  // last covering span's that sets one, its style all covering spans'.
  std::vector<std::size_t> cuts = {0};
  for (const Range& r : ranges) {
    cuts.push_back(r.first);
    cuts.push_back(r.end);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  for (const std::size_t cut : cuts) {
    if (cut > text.size()) break;
    int styleBits = 0;
    const WordblitSpan* coloured = nullptr;
    for (const Range& r : ranges) {
      if (r.first > cut || cut >= r.end) continue;
      styleBits |= r.span->style;
      if (r.span->keepColor == 0) coloured = r.span;
    }
    int colour = -1;
    if (coloured != nullptr) {
      const SDL_Color c = coloured->fg;
      const auto same = [&](const SDL_Color& k) {
        return k.r == c.r && k.g == c.g && k.b == c.b;
      };
      const auto found =
          std::find_if(made->colours_.begin(), made->colours_.end(), same);
      colour = static_cast<int>(found - made->colours_.begin());
      if (found == made->colours_.end())
        made->colours_.push_back({c.r, c.g, c.b, 0});
    }
    if (!made->runs_.empty() && made->runs_.back().style == styleBits &&
        made->runs_.back().colour == colour) {
      continue;
    }
    made->runs_.push_back({cut, styleBits, colour});
  }
  made->oneStyle_ = std::all_of(
      made->runs_.begin(), made->runs_.end(),
      [&](const StyleRun& r) { return r.style == made->runs_.front().style; });

  // The fonts the text uses: the font, and each fallback that draws a
  // character the fonts before it do not provide.
  made->used_.assign(made->FontCount(), false);
  made->used_[0] = true;
  if (!made->fallbacks_.empty()) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
      const std::size_t n = utf8 ? utf8::SequenceLength(*p) : 1;
      const Uint16 ch = static_cast<Uint16>(utf8 ? utf8::Decode(p, n) : *p);
      p += n;
      if (TTF_GlyphIsProvided(font, ch) != 0) continue;
      for (int k = 1; k < made->FontCount(); ++k) {
        if (TTF_GlyphIsProvided(made->Font(k), ch) != 0) {
          made->used_[k] = true;
          break;
        }
      }
    }
  }
  return made;
}

std::size_t StyledText::RunFrom(std::size_t offset, std::size_t hint) const {
  std::size_t i = hint < runs_.size() ? hint : 0;
  if (runs_[i].start > offset) i = 0;
  while (i + 1 < runs_.size() && runs_[i + 1].start <= offset) ++i;
  return i;
}

int StyledText::MarginLeft() const { return outline_ + std::max(0, -shadowX_); }
int StyledText::MarginTop() const { return outline_ + std::max(0, -shadowY_); }
int StyledText::MarginRight() const { return outline_ + std::max(0, shadowX_); }
int StyledText::MarginBottom() const {
  return outline_ + std::max(0, shadowY_);
}

StyledGlyphs::StyledGlyphs(const StyledText& styled) : styled_(styled) {
  for (int k = 0; k < styled.FontCount(); ++k) {
    TTF_Font* font = styled.Font(k);
    ownStyles_.push_back(TTF_GetFontStyle(font));
    ownOutlines_.push_back(TTF_GetFontOutline(font));
    if (!styled.Used(k)) continue;
    ascent_ = std::max(ascent_, TTF_FontAscent(font));
    height_ = std::max(height_, TTF_FontHeight(font));
    lineSkip_ = std::max(lineSkip_, TTF_FontLineSkip(font));
  }
  outline_ = ownOutlines_[0];
  ok_ = TheGlyphStore().SetFor(styled.Font(0)) != nullptr;
  if (!ok_) SetError("styled text needs the glyph store, which is off");
}

StyledGlyphs::Made& StyledGlyphs::Find(int index, int style,
                                       int outline) const {
  for (Made& m : made_) {
    if (m.index == index && m.style == style && m.outline == outline) return m;
  }
  TTF_Font* font = styled_.Font(index);
  GlyphSet* set = TheGlyphStore().SetFor(font, {style, outline});
  if (set == nullptr) set = TheGlyphStore().SetFor(styled_.Font(0));
  made_.push_back({index, style, outline, set, -1, Decorations()});
  return made_.back();
}

GlyphSet& StyledGlyphs::SetOf(int index, int style) const {
  return *Find(index, (ownStyles_[index] | style) & ~kLines,
               ownOutlines_[index])
              .set;
}

GlyphSet& StyledGlyphs::OutlineSetOf(int index, int style) const {
  return *Find(index, (ownStyles_[index] | style) & ~kLines, styled_.outline())
              .set;
}

GlyphSet& StyledGlyphs::SetFor(std::size_t run, Uint16 ch,
                               bool outlineLayer) const {
  const int style = styled_.Run(run).style;
  int index = 0;
  if (styled_.FontCount() > 1 && SetOf(0, style).Get(ch).index == 0) {
    for (int k = 1; k < styled_.FontCount(); ++k) {
      if (SetOf(k, style).Get(ch).index != 0) {
        index = k;
        break;
      }
    }
  }
  return outlineLayer ? OutlineSetOf(index, style) : SetOf(index, style);
}

int StyledGlyphs::FontIndexOf(const GlyphSet& set) const {
  for (const Made& m : made_) {
    if (m.set == &set) return m.index;
  }
  return 0;
}

int StyledGlyphs::CellOf(GlyphSet& set) const {
  for (Made& m : made_) {
    if (m.set != &set) continue;
    if (m.cell < 0) {
      m.cell = 0;
      for (Uint16 d = '0'; d <= '9'; ++d) {
        m.cell = std::max(m.cell, set.Get(d).advance);
      }
    }
    return m.cell;
  }
  return 0;
}

namespace {

// The rows SDL_ttf draws a line of a space in, in the font as it is now,
// with and without `line` in its style: its first such row from the
// baseline, and how many.
bool ProbeLine(TTF_Font* font, int line, int* top, int* rows) {
  const SDL_Color white = {255, 255, 255, 0};
  const int style = TTF_GetFontStyle(font);
  const FontSettingScope scope(font, (style & ~kLines) | line,
                               TTF_GetFontOutline(font));
  const SurfacePtr probe(TTF_RenderText_Solid(font, " ", white));
  if (!probe) return false;
  if (SDL_MUSTLOCK(probe.get()) && SDL_LockSurface(probe.get()) != 0) {
    return false;
  }
  int first = -1, count = 0;
  for (int y = 0; y < probe->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(probe->pixels) +
                       static_cast<std::ptrdiff_t>(y) * probe->pitch;
    if (row[0] != 0) {
      if (first < 0) first = y;
      ++count;
    }
  }
  if (SDL_MUSTLOCK(probe.get())) SDL_UnlockSurface(probe.get());
  if (first < 0) return false;
  *top = first - TTF_FontAscent(font);
  *rows = count;
  return true;
}

}  // namespace

const Decorations& StyledGlyphs::DecorationsOf(int index, int style,
                                               bool outlineLayer) const {
  Made& m = Find(index, (ownStyles_[index] | style) & ~kLines,
                 outlineLayer ? styled_.outline() : ownOutlines_[index]);
  if (!m.decorations.known) {
    TTF_Font* font = styled_.Font(index);
    const FontSettingScope scope(font, m.style, m.outline);
    Decorations d;
    int rows = 0;
    if (ProbeLine(font, TTF_STYLE_UNDERLINE, &d.underlineTop, &d.thickness) &&
        ProbeLine(font, TTF_STYLE_STRIKETHROUGH, &d.strikeTop, &rows)) {
      d.known = true;
    }
    m.decorations = d;
    m.decorations.known = true;
  }
  return m.decorations;
}

}  // namespace wordblit::detail
