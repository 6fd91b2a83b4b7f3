// A line of text as SDL_ttf 2.0 lays it out glyph by glyph: which
// characters it draws, where each glyph's pixels go, and how wide and tall
// it measures the line. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_INTERNAL_GLYPHS_LINE_GLYPHS_H
#define WORDBLIT_TEXT_INTERNAL_GLYPHS_LINE_GLYPHS_H

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "text/internal/glyphs/glyph_store.h"
#include "text/internal/layout.h"
#include "text/internal/utf8.h"

namespace wordblit::detail {

// The characters of text[begin, end) as SDL_ttf reads them: a byte each
// (Latin-1), or a sequence each of sanitised UTF-8. U+FEFF, which SDL_ttf
// takes for a byte-order mark, is no character of the line.
class LineCharacters {
 public:
  LineCharacters(const char* begin, const char* end, bool utf8)
      : p_(reinterpret_cast<const unsigned char*>(begin)),
        end_(reinterpret_cast<const unsigned char*>(end)),
        utf8_(utf8) {}
  // The next character, or false at the end.
  bool Next(Uint16* ch) {
    while (p_ < end_) {
      last_ = p_;
      if (!utf8_ || *p_ < 0x80) {
        *ch = *p_++;
        return true;
      }

      const std::size_t length = utf8::SequenceLength(*p_);
      const unsigned decoded = utf8::Decode(p_, length);
      p_ += length;
      if (decoded == 0xFEFF) continue;
      *ch = static_cast<Uint16>(decoded);
      return true;
    }
    return false;
  }
  // Where the character Next gave last begins.
  const char* Last() const { return reinterpret_cast<const char*>(last_); }

 private:
  const unsigned char* last_ = nullptr;
  const unsigned char* p_;

  const unsigned char* end_;
  bool utf8_;
};

// Walks the glyphs of a line in order, with SDL_ttf's pen: kerning (when
// the font's kerning is on) between two glyphs the font provides, the bold
// overhang in every advance, and the first glyph's negative left bearing
// moving the pen right (SDL_ttf's line renderers do this for the first
// glyph only). visit(glyph, x, at) gets each glyph with the column of its
// pixels' left edge in the line (pen + minx; negative for a later glyph
// that reaches left of the line's start) and where its character begins.

template <typename Visit>
bool ForEachPlacedGlyph(GlyphSet& set, const char* begin, const char* end,
                        bool utf8, Visit&& visit) {
  LineCharacters chars(begin, end, utf8);
  const bool kerning = set.kerning();
  int pen = 0;
  int previous = 0;
  bool first = true;
  Uint16 ch;
  while (chars.Next(&ch)) {
    const Glyph& glyph = set.Get(ch);
    if (!glyph.known) return false;
    if (kerning && previous != 0 && glyph.index != 0) {
      pen += set.Kerning(previous, glyph.index);
    }
    if (first && glyph.minx < 0) pen -= glyph.minx;
    first = false;
    if (!visit(glyph, pen + glyph.minx, chars.Last())) return false;

    pen += glyph.advance;
    previous = glyph.index;
  }
  return true;
}

// SDL_ttf's width of each prefix of text[begin, end) that ends after a
// character: visit(after, width) for each character in turn, `after`
// pointing past it, `width` what TTF_Size* gives the text up to there
// (U+FEFF, no character to SDL_ttf, adds nothing). False when a glyph cannot
// be loaded.
template <typename Visit>
bool ForEachPrefixWidth(GlyphSet& set, const char* begin, const char* end,
                        bool utf8, Visit&& visit) {
  const bool kerning = set.kerning();
  const int outlines = set.outline() > 0 ? 2 * set.outline() : 0;
  int pen = 0, previous = 0, left = 0, right = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(begin);
  const auto* stop = reinterpret_cast<const unsigned char*>(end);
  while (p < stop) {
    const std::size_t length = utf8 ? utf8::SequenceLength(*p) : 1;
    const unsigned ch = utf8 ? utf8::Decode(p, length) : *p;
    p += length;
    if (!(utf8 && ch == 0xFEFF)) {
      const Glyph& glyph = set.Get(static_cast<Uint16>(ch));
      if (!glyph.known) return false;
      if (kerning && previous != 0 && glyph.index != 0) {
        pen += set.Kerning(previous, glyph.index);
      }
      left = std::min(left, pen + glyph.minx);
      right = std::max(right, pen + std::max(glyph.advance, glyph.maxx));
      pen += glyph.advance;
      previous = glyph.index;
    }
    visit(reinterpret_cast<const char*>(p), right - left + outlines);
  }
  return true;
}

// SDL_ttf's measure of a line: from the leftmost pixel (pen + minx, or 0)
// to the rightmost (pen + the larger of advance and maxx, or 0), plus twice
// the outline; at least the font's height tall, and as tall as its lowest
// glyph reaches below the ascent, plus twice the outline. `lastHeight` is
// the height given when a glyph cannot be loaded.
inline LineSize MeasureLine(GlyphSet& set, const char* begin, const char* end,
                            bool utf8, int lastHeight) {
  LineCharacters chars(begin, end, utf8);
  const bool kerning = set.kerning();
  int pen = 0, previous = 0;
  int left = 0, right = 0, lowest = 0;
  Uint16 ch;
  while (chars.Next(&ch)) {
    const Glyph& glyph = set.Get(ch);
    if (!glyph.known) return {0, lastHeight, false};
    if (kerning && previous != 0 && glyph.index != 0) {
      pen += set.Kerning(previous, glyph.index);
    }
    left = std::min(left, pen + glyph.minx);
    right = std::max(right, pen + std::max(glyph.advance, glyph.maxx));
    pen += glyph.advance;
    lowest = std::min(lowest, glyph.miny);
    previous = glyph.index;
  }
  const int outlines = set.outline() > 0 ? 2 * set.outline() : 0;
  LineSize size;
  size.width = right - left + outlines;
  size.height = std::max(set.height(), set.ascent() - lowest + outlines);
  return size;
}

}  // namespace wordblit::detail

#endif
