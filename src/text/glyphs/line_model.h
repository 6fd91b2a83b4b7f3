// A line of text as SDL_ttf 2.0 lays it out glyph by glyph: which
// characters it draws, where each glyph's pixels go, and how wide and tall
// it measures the line. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_GLYPHS_LINE_MODEL_H
#define WORDBLIT_TEXT_GLYPHS_LINE_MODEL_H

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>

#include "text/glyphs/glyph_store.h"
#include "text/unicode/unicode.h"

namespace wordblit::detail {

// What SDL_ttf's TTF_Size* gives for a line. `known` is false when SDL_ttf
// could not load one of its glyphs: TTF_Size* then fails, and the line
// measures 0 wide with its height untouched.
struct LineSize {
  int width = 0;
  int height = 0;
  bool known = true;
};

// The characters of text[begin, end) as SDL_ttf reads them: a byte each
// (Latin-1), or a sequence each of sanitised UTF-8. U+FEFF, which SDL_ttf
// takes for a byte-order mark, is no character of the line. With `hides`
// (lines broken by Unicode's rule), neither is a zero-width space, nor a
// soft hyphen but one that ends the line's bytes, which is a hyphen ('-'):
// the bytes then lie in a NUL-terminated buffer, whose byte at `end` is
// read to tell.
class LineCharacters {
 public:
  LineCharacters(const char* begin, const char* end, bool utf8,
                 bool hides = false)
      : p_(reinterpret_cast<const unsigned char*>(begin)),
        end_(reinterpret_cast<const unsigned char*>(end)),
        utf8_(utf8),
        hides_(hides) {}
  // The next character, or false at the end.
  bool Next(Uint16* ch) {
    while (p_ < end_) {
      last_ = p_;
      if (!utf8_ || *p_ < 0x80) {
        unsigned c = *p_++;
        if (hides_ && Hidden(&c)) continue;
        *ch = static_cast<Uint16>(c);
        return true;
      }

      const std::size_t length = utf8::SequenceLength(*p_);
      unsigned decoded = utf8::Decode(p_, length);
      p_ += length;
      if (decoded == 0xFEFF) continue;
      if (hides_ && Hidden(&decoded)) continue;
      *ch = static_cast<Uint16>(decoded);
      return true;
    }
    return false;
  }
  // Where the character Next gave last begins.
  const char* Last() const { return reinterpret_cast<const char*>(last_); }

 private:
  // True for a character that is none; a soft hyphen that ends the bytes
  // becomes a hyphen.
  bool Hidden(unsigned* ch) const {
    if (*ch == kZeroWidthSpace) return true;
    if (*ch != kSoftHyphen) return false;
    if (*p_ != '\0') return true;
    *ch = kHyphen;
    return false;
  }

  const unsigned char* last_ = nullptr;
  const unsigned char* p_;

  const unsigned char* end_;
  bool utf8_;
  bool hides_;
};

// The bytes to hand SDL_ttf for text[begin, end), NUL-terminated: the text
// itself where it ends at a NUL, else a copy in *copy; with `hides`, the
// copy holds only the characters LineCharacters gives (so that SDL_ttf
// draws what the glyph walks draw).
inline const char* TextForSdlTtf(const char* begin, const char* end, bool utf8,
                                 bool hides, std::string* copy) {
  if (!hides) {
    if (*end == '\0') return begin;
    copy->assign(begin, end);
    return copy->c_str();
  }
  copy->clear();
  LineCharacters chars(begin, end, utf8, true);
  Uint16 ch;
  while (chars.Next(&ch)) {
    if (utf8) {
      utf8::Append(*copy, ch);
    } else {
      *copy += static_cast<char>(ch);
    }
  }
  return copy->c_str();
}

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
//   bool Hides()                              whether soft hyphens and
//                                             zero-width spaces are hidden
//                                             (see LineCharacters)
//   int Tracking()                            pixels added to the pen
//                                             before every glyph but the
//                                             first
// With `tabular`, the digits 0-9 each take the cell of the set's widest
// digit.
struct OneSet {
  GlyphSet& set;
  bool tabular = false;
  bool hides = false;
  GlyphSet& For(const char*, Uint16) const { return set; }
  int Cell(GlyphSet&, Uint16 ch) const {
    return tabular && ch >= '0' && ch <= '9' ? set.DigitCell() : 0;
  }
  int Ascent() const { return set.ascent(); }
  int Height() const { return set.height(); }
  int Outline() const { return set.outline(); }
  bool Hides() const { return hides; }
  int Tracking() const { return 0; }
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

// Where a walk along a line stands between two glyphs: the pen, the glyph
// before (its index, 0 after one given a cell, and its set) that the next
// may be kerned with, and whether no glyph has been placed yet.
struct PenState {
  int pen = 0;
  int previous = 0;
  GlyphSet* previousSet = nullptr;
  bool first = true;
};

// Walks the glyphs of a line in order, with SDL_ttf's pen: kerning (when
// the font's kerning is on) between two glyphs the same set provides, the
// bold overhang in every advance, and the first glyph's negative left
// bearing moving the pen right (SDL_ttf's line renderers do this for the
// first glyph only). A glyph's pixels begin at pen + minx (negative for a
// later glyph that reaches left of the line's start); it counts from there
// to pen + the larger of its advance and maxx. A glyph given a cell is
// centred in it, counts as the cell, and is kerned with nothing. The
// source's tracking moves the pen before every glyph but the first. A walk
// may go on from where another stood (`from`): its glyphs then lie as they
// would had that one walked on to them.
template <typename Source>
class PenWalk {
 public:
  PenWalk(Source& source, const char* begin, const char* end, bool utf8,
          const PenState& from = PenState())
      : source_(source),
        chars_(begin, end, utf8, source.Hides()),
        tracking_(source.Tracking()),
        pen_(from.pen),
        previous_(from.previous),
        previousSet_(from.previousSet),
        first_(from.first) {}

  // Where the walk stands after the glyphs it has given.
  PenState State() const { return {pen_, previous_, previousSet_, first_}; }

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
    if (!first_) pen_ += tracking_;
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
  int tracking_;
  int pen_;
  int previous_;
  GlyphSet* previousSet_;
  bool first_;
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

// What SDL_ttf's width and height rule counts of a line's glyphs so far:
// from the leftmost pixel (pen + minx, or 0) to the rightmost (pen + the
// larger of advance and maxx, or 0), plus twice the outline; at least the
// font's height tall, and as tall as its lowest glyph reaches below the
// ascent, plus twice the outline.
struct LineExtent {
  int left = 0, right = 0, lowest = 0;

  void Add(const PlacedGlyph& placed) {
    left = std::min(left, placed.left);
    right = std::max(right, placed.right);
    lowest = std::min(lowest, placed.glyph->miny);
  }
  // The size with a source's line measures (see LineMeasures).
  template <typename Measures>
  int WidthIn(const Measures& line) const {
    return right - left + (line.Outline() > 0 ? 2 * line.Outline() : 0);
  }
  template <typename Measures>
  LineSize SizeIn(const Measures& line) const {
    const int outlines = line.Outline() > 0 ? 2 * line.Outline() : 0;
    LineSize size;
    size.width = WidthIn(line);
    size.height = std::max(line.Height(), line.Ascent() - lowest + outlines);
    return size;
  }
};

// A source's measures of its line, read once.
struct LineMeasures {
  int ascent, height, outline;
  template <typename Source>
  static LineMeasures Of(const Source& source) {
    return {source.Ascent(), source.Height(), source.Outline()};
  }
  int Ascent() const { return ascent; }
  int Height() const { return height; }
  int Outline() const { return outline; }
};

// Walks the glyphs of text[begin, end) in order, calling settle(upTo,
// extent) before each glyph, `upTo` where its character begins and `extent`
// that of the glyphs before it, and once more after the last, with `upTo`
// at `end`: every prefix of the text that ends at or before `upTo` and
// after the previous call's measures as `extent` (see LineExtent). A settle
// that returns false ends the walk. False when a glyph cannot be loaded.
template <typename Source, typename Settle>
bool ForEachGlyphPrefix(Source&& source, const char* begin, const char* end,
                        bool utf8, Settle&& settle) {
  PenWalk<std::remove_reference_t<Source>> walk(source, begin, end, utf8);
  LineExtent extent;
  PlacedGlyph placed;
  bool failed = false;
  while (walk.Next(&placed, &failed)) {
    if (!settle(placed.at, static_cast<const LineExtent&>(extent))) {
      return true;
    }
    extent.Add(placed);
  }
  if (failed) return false;
  settle(end, static_cast<const LineExtent&>(extent));
  return true;
}

// SDL_ttf's measure of each prefix of text[begin, end) that ends after a
// character: visit(after, size) for each character in turn, `after`
// pointing past it, `size` what TTF_Size* gives the text up to there
// (U+FEFF, no character to SDL_ttf, adds nothing). A visit that returns
// false (rather than void or true) ends the walk. False when a glyph
// cannot be loaded.
template <typename Source, typename Visit>
bool ForEachPrefixSize(Source&& source, const char* begin, const char* end,
                       bool utf8, Visit&& visit) {
  const LineMeasures line = LineMeasures::Of(source);
  // The characters not yet visited begin at `next`; those that end by
  // `upTo` all measure as the glyphs before it.
  const char* next = begin;
  return ForEachGlyphPrefix(
      source, begin, end, utf8,
      [&](const char* upTo, const LineExtent& extent) {
        const LineSize size = extent.SizeIn(line);
        while (next < upTo) {
          next += utf8 ? utf8::SequenceLength(static_cast<unsigned char>(*next))
                       : 1;
          if constexpr (std::is_same_v<decltype(visit(next, size)), bool>) {
            if (!visit(next, size)) return false;
          } else {
            visit(next, size);
          }
        }
        return true;
      });
}

// The same, with the prefixes' widths only: visit(after, width).
template <typename Source, typename Visit>
bool ForEachPrefixWidth(Source&& source, const char* begin, const char* end,
                        bool utf8, Visit&& visit) {
  return ForEachPrefixSize(source, begin, end, utf8,
                           [&](const char* after, const LineSize& size) {
                             visit(after, size.width);
                           });
}

// SDL_ttf's measure of a line (see LineExtent), each glyph given to
// keep(placed) on the way. `lastHeight` is the height given when a glyph
// cannot be loaded.
template <typename Source, typename Keep>
LineSize MeasureLine(Source&& source, const char* begin, const char* end,
                     bool utf8, int lastHeight, Keep&& keep) {
  PenWalk<std::remove_reference_t<Source>> walk(source, begin, end, utf8);
  LineExtent extent;
  PlacedGlyph placed;
  bool failed = false;
  while (walk.Next(&placed, &failed)) {
    extent.Add(placed);
    keep(placed);
  }
  if (failed) return {0, lastHeight, false};
  return extent.SizeIn(source);
}

template <typename Source>
LineSize MeasureLine(Source&& source, const char* begin, const char* end,
                     bool utf8, int lastHeight) {
  return MeasureLine(source, begin, end, utf8, lastHeight,
                     [](const PlacedGlyph&) {});
}

}  // namespace wordblit::detail

#endif
