// A line of text as SDL_ttf 2.0 lays it out glyph by glyph: which
// characters it draws, where each glyph's pixels go, and how wide and tall
// it measures the line. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_INTERNAL_GLYPHS_LINE_GLYPHS_H
#define WORDBLIT_TEXT_INTERNAL_GLYPHS_LINE_GLYPHS_H

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <type_traits>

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

// Where each character of a line takes its glyph from, and the line's
// measures that do not come from one glyph. The glyph walk below is written
// against it; OneSet is a line of one font in one state, as SDL_ttf draws
// it. A source has:
//   GlyphSet& For(const char* at, Uint16 ch)  the set the character at `at`
//                                             takes its glyph from
//   int Cell(GlyphSet& set, Uint16 ch)        a width the glyph is centred
//                                             in (and measures), or 0
//   int Ascent(), Height(), Outline()         the line's baseline from its
//                                             top, its least height, and
//                                             the outline its width counts
struct OneSet {
  GlyphSet& set;
  GlyphSet& For(const char*, Uint16) const { return set; }
  int Cell(GlyphSet&, Uint16) const { return 0; }
  int Ascent() const { return set.ascent(); }
  int Height() const { return set.height(); }
  int Outline() const { return set.outline(); }
};

// One glyph of a line where SDL_ttf's pen places it.
struct PlacedGlyph {
  GlyphSet* set;
  const Glyph* glyph;
  int x;            // its pixels' left edge
  int left, right;  // what the width rule counts of it
  const char* at;   // where its character begins
  int pen, next;    // the pen before it and after it
};

// Walks the glyphs of a line in order, with SDL_ttf's pen: kerning (when
// the font's kerning is on) between two glyphs the same set provides, the
// bold overhang in every advance, and the first glyph's negative left
// bearing moving the pen right (SDL_ttf's line renderers do this for the
// first glyph only). A glyph's pixels begin at pen + minx (negative for a
// later glyph that reaches left of the line's start); it counts from there
// to pen + the larger of its advance and maxx. A glyph given a cell is
// centred in it, counts as the cell, and is kerned with nothing.
template <typename Source>
class PenWalk {
 public:
  PenWalk(Source& source, const char* begin, const char* end, bool utf8)
      : source_(source), chars_(begin, end, utf8) {}

  // The next glyph; false at the line's end, and false with *failed set
  // when SDL_ttf cannot load a glyph.
  bool Next(PlacedGlyph* placed, bool* failed) {
    Uint16 ch;
    if (!chars_.Next(&ch)) return false;
    GlyphSet& set = source_.For(chars_.Last(), ch);
    const Glyph& glyph = set.Get(ch);
    if (!glyph.known) {
      *failed = true;
      return false;
    }
    const int cell = source_.Cell(set, ch);
    const int minx = cell > 0 ? 0 : glyph.minx;
    const int advance = cell > 0 ? cell : glyph.advance;
    const int maxx = cell > 0 ? cell : glyph.maxx;
    if (cell == 0 && previousSet_ == &set && set.kerning() && previous_ != 0 &&
        glyph.index != 0) {
      pen_ += set.Kerning(previous_, glyph.index);
    }
    if (first_ && minx < 0) pen_ -= minx;
    first_ = false;
    *placed = {&set,
               &glyph,
               cell > 0 ? pen_ + (cell - glyph.advance) / 2 + glyph.minx
                        : pen_ + glyph.minx,
               pen_ + minx,
               pen_ + std::max(advance, maxx),
               chars_.Last(),
               pen_,
               pen_ + advance};
    pen_ += advance;
    previous_ = cell > 0 ? 0 : glyph.index;
    previousSet_ = &set;
    return true;
  }

 private:
  Source& source_;
  LineCharacters chars_;
  int pen_ = 0;
  int previous_ = 0;
  GlyphSet* previousSet_ = nullptr;
  bool first_ = true;
};

// Calls visit(placed) for each glyph of the line in order (see PenWalk);
// false when visit is, or when a glyph cannot be loaded.
template <typename Source, typename Visit>
bool ForEachPlacedGlyph(Source&& source, const char* begin, const char* end,
                        bool utf8, Visit&& visit) {
  PenWalk<std::remove_reference_t<Source>> walk(source, begin, end, utf8);
  PlacedGlyph placed;
  bool failed = false;
  while (walk.Next(&placed, &failed)) {
    if (!visit(placed)) return false;
  }
  return !failed;
}

// SDL_ttf's width of each prefix of text[begin, end) that ends after a
// character: visit(after, width) for each character in turn, `after`
// pointing past it, `width` what TTF_Size* gives the text up to there
// (U+FEFF, no character to SDL_ttf, adds nothing). False when a glyph cannot
// be loaded.
template <typename Source, typename Visit>
bool ForEachPrefixWidth(Source&& source, const char* begin, const char* end,
                        bool utf8, Visit&& visit) {
  const int outlines = source.Outline() > 0 ? 2 * source.Outline() : 0;
  int left = 0, right = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(begin);
  const auto* stop = reinterpret_cast<const unsigned char*>(end);
  // The walk goes over the characters one at a time, each added to the
  // prefix as the walk reaches it.
  PenWalk<std::remove_reference_t<Source>> walk(source, begin, end, utf8);
  PlacedGlyph placed;
  bool failed = false;
  bool more = walk.Next(&placed, &failed);
  while (p < stop) {
    const std::size_t length = utf8 ? utf8::SequenceLength(*p) : 1;
    const char* at = reinterpret_cast<const char*>(p);
    p += length;
    if (more && placed.at == at) {
      left = std::min(left, placed.left);
      right = std::max(right, placed.right);
      more = walk.Next(&placed, &failed);
    }
    if (failed) return false;
    visit(reinterpret_cast<const char*>(p), right - left + outlines);
  }
  return true;
}

// SDL_ttf's measure of a line: from the leftmost pixel (pen + minx, or 0)
// to the rightmost (pen + the larger of advance and maxx, or 0), plus twice
// the outline; at least the font's height tall, and as tall as its lowest
// glyph reaches below the ascent, plus twice the outline. `lastHeight` is
// the height given when a glyph cannot be loaded.
template <typename Source>
LineSize MeasureLine(Source&& source, const char* begin, const char* end,
                     bool utf8, int lastHeight) {
  PenWalk<std::remove_reference_t<Source>> walk(source, begin, end, utf8);
  int left = 0, right = 0, lowest = 0;
  PlacedGlyph placed;
  bool failed = false;
  while (walk.Next(&placed, &failed)) {
    left = std::min(left, placed.left);
    right = std::max(right, placed.right);
    lowest = std::min(lowest, placed.glyph->miny);
  }
  if (failed) return {0, lastHeight, false};
  const int outlines = source.Outline() > 0 ? 2 * source.Outline() : 0;
  LineSize size;
  size.width = right - left + outlines;
  size.height = std::max(source.Height(), source.Ascent() - lowest + outlines);
  return size;
}

}  // namespace wordblit::detail

#endif
