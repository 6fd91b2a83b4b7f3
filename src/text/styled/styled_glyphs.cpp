/*
 * Finds and remembers the glyph sets and decoration measures a styled text needs while it is
 * drawn. The constructor notes each font's own style and outline and the largest line measures
 * among the used fonts. Later lookups go through Find, which keeps one entry per font, style and
 * outline in made_; digit cells and decorations are measured on first request and kept in the same
 * entry. Check ok() before asking for sets.
 */
#include "text/styled/styled_glyphs.h"

#include <algorithm>

#include "gfx/internal/surface_ptr.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

// Masked out of the styles asked of the glyph store, so that glyphs carry no lines of their own
// and decorations are measured apart.
constexpr int kLines = TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH;

}  // namespace

StyledGlyphs::StyledGlyphs(const StyledText& styled) : styled_(styled) {
  for (int k = 0; k < styled.FontCount(); ++k) {
    TTF_Font* font = styled.Font(k);
    // Noted for unused fonts too, since both vectors are indexed by font number.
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

// The reference lasts until a later call adds an entry, because made_ may then move its elements.
StyledGlyphs::Made& StyledGlyphs::Find(int index, int style,
                                       int outline) const {
  for (Made& m : made_) {
    if (m.index == index && m.style == style && m.outline == outline) return m;
  }
  TTF_Font* font = styled_.Font(index);
  GlyphSet* set = TheGlyphStore().SetFor(font, {style, outline});
  // When the store has no set for this style and outline, the first font's set as it stands is
  // used instead.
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
  // Glyph index 0 means the font lacks the character. The font is chosen with the text layer's
  // sets even for the outline layer, so that both layers take a character from the same font.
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
    // A cell of -1 means not measured yet. If the digits advance by 7 to 9 pixels, the cell is 9.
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
  // The other line is masked out, so the rows found belong to `line` alone.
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
    // A space has no ink and a solid surface's background is index 0, so a nonzero first byte
    // means the line crosses this row. With an ascent of 20 and rows 22 and 23 set, top is 2 and
    // rows is 2.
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
  // The same key as the matching glyph set's, so measures and set share an entry. Nothing below
  // calls Find, so m stays valid.
  Made& m = Find(index, (ownStyles_[index] | style) & ~kLines,
                 outlineLayer ? styled_.outline() : ownOutlines_[index]);
  if (!m.decorations.known) {
    TTF_Font* font = styled_.Font(index);
    const FontSettingScope scope(font, m.style, m.outline);
    Decorations d;
    int rows = 0;
    // The thickness comes from the underline; the strikethrough's row count is dropped.
    if (ProbeLine(font, TTF_STYLE_UNDERLINE, &d.underlineTop, &d.thickness) &&
        ProbeLine(font, TTF_STYLE_STRIKETHROUGH, &d.strikeTop, &rows)) {
      d.known = true;
    }
    m.decorations = d;
    // Set even after a failed probe, so that it is not repeated on each call; measures that were
    // not found stay 0.
    m.decorations.known = true;
  }
  return m.decorations;
}

}  // namespace wordblit::detail
