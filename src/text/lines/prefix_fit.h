// What a line breaker asks of a paragraph's glyphs: each character's
// advance, and how many of a line's candidate ends fit a width, found in one
// walk. Internal to src/text/lines; not installed.
#ifndef WORDBLIT_TEXT_LINES_PREFIX_FIT_H
#define WORDBLIT_TEXT_LINES_PREFIX_FIT_H

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/lines/line_set.h"
#include "text/styled/styled.h"
#include "text/unicode/unicode.h"

namespace wordblit::detail {

// The advance SDL_ttf gives each character, remembered for the call: the
// estimate from which each line's end is sought.
class Advances {
 public:
  explicit Advances(const Measurer& measure)
      : font_(measure.font), glyphs_(measure.glyphs) {
    latin_.fill(-1);
  }
  int Of(unsigned ch) {
    if (ch < latin_.size()) {
      int& known = latin_[ch];
      if (known < 0) known = Lookup(ch);
      return known;
    }
    auto found = others_.find(ch);
    if (found == others_.end()) found = others_.emplace(ch, Lookup(ch)).first;
    return found->second;
  }

 private:
  int Lookup(unsigned ch) const {
    if (glyphs_ != nullptr)
      return glyphs_->Get(static_cast<Uint16>(ch)).advance;
    int advance = 0;
    if (TTF_GlyphMetrics(font_, static_cast<Uint16>(ch), nullptr, nullptr,
                         nullptr, nullptr, &advance) != 0) {
      return 0;
    }
    return advance;
  }
  TTF_Font* font_;
  GlyphSet* glyphs_;
  std::array<int, 256> latin_;
  std::unordered_map<unsigned, int> others_;
};

// Prefix sums of the characters' advances over a paragraph, at every byte
// (the bytes inside a sequence share its start's sum): the estimate from
// which each line's end is sought when SDL_ttf measures. The advances are
// looked up only once something is summed.
class AdvanceSums {
 public:
  explicit AdvanceSums(const Measurer& measure) : measure_(measure) {}
  // The sums over text[begin, end) (sanitised when it is UTF-8).
  void Sum(const char* text, std::size_t begin, std::size_t end) {
    if (!advances_) advances_.emplace(measure_);
    base_ = begin;
    sums_.assign(end - begin + 1, 0);
    long long sum = 0;
    for (std::size_t i = begin; i < end;) {
      const auto* p = reinterpret_cast<const unsigned char*>(text + i);
      const std::size_t length = measure_.utf8 ? utf8::SequenceLength(*p) : 1;
      const unsigned ch = measure_.utf8 ? utf8::Decode(p, length) : p[0];
      for (std::size_t k = 0; k < length; ++k) sums_[i - begin + k] = sum;
      sum += advances_->Of(ch);
      i += length;
    }
    sums_[end - begin] = sum;
  }
  // The estimated width of text[begin, end), within what was summed.
  long long Of(std::size_t begin, std::size_t end) const {
    return sums_[end - base_] - sums_[begin - base_];
  }

 private:
  const Measurer& measure_;
  std::optional<Advances> advances_;
  std::vector<long long> sums_;
  std::size_t base_ = 0;
};

// How many of the lines text[begin, endAt(0)), text[begin, endAt(1)), ...
// (count of them, the ends increasing) measure, as measure.Size would, no
// wider than `limit`: they are found in one walk over the glyphs, which
// stops at the first glyph that makes the line too wide (every longer line
// is too). A tab ends a piece of the line; the next starts at the next tab
// stop. The size of the last line that fits goes to *fitted. -1 when a
// glyph cannot be loaded.
template <typename Source, typename EndAt>
long FitPrefixes(Source&& source, const Measurer& measure, const char* begin,
                 std::size_t count, EndAt&& endAt, int limit,
                 LineSize* fitted) {
  const LineMeasures line = LineMeasures::Of(source);
  const char* end = endAt(count - 1);
  std::size_t next = 0;  // the next end to settle
  int x = 0, tallest = 0;
  // The last end settled: its extent in its piece, where that piece starts
  // and how tall the pieces before it are; measured once the walk is done.
  LineExtent settled;
  int settledX = 0, settledTallest = 0;
  bool any = false;
  const auto settle = [&]() {
    if (!any) return;
    const LineSize size = settled.SizeIn(line);
    *fitted = {settledX + size.width, std::max(settledTallest, size.height),
               true};
  };
  for (const char* piece = begin;;) {
    const char* tab =
        measure.tabStop > 0
            ? static_cast<const char*>(std::memchr(
                  piece, '\t', static_cast<std::size_t>(end - piece)))
            : nullptr;
    const char* pieceEnd = tab != nullptr ? tab : end;
    LineSize own;  // of the piece so far
    bool tooWide = false;
    const bool walked =
        ForEachGlyphPrefix(source, piece, pieceEnd, measure.utf8,
                           [&](const char* upTo, const LineExtent& extent) {
                             if (x + extent.WidthIn(line) > limit) {
                               tooWide = true;
                               return false;
                             }
                             if (upTo == pieceEnd)
                               own = extent.SizeIn(line);  // the last call
                             if (next < count && endAt(next) <= upTo) {
                               settled = extent;
                               settledX = x;
                               settledTallest = tallest;
                               any = true;
                               while (next < count && endAt(next) <= upTo)
                                 ++next;
                             }
                             return next < count;
                           });
    if (!walked) return -1;
    if (tooWide || next == count || tab == nullptr) {
      settle();
      return static_cast<long>(next);
    }
    tallest = std::max(tallest, own.height);
    x = measure.NextTabStop(x + own.width);
    piece = tab + 1;
  }
}

// The same, with the glyphs measure takes them from; -2 when SDL_ttf
// measures (it gives no prefix but by measuring it anew).
template <typename EndAt>
long FitPrefixes(const Measurer& measure, const char* begin, std::size_t count,
                 EndAt&& endAt, int limit, LineSize* fitted) {
  if (measure.styled != nullptr) {
    return FitPrefixes(
        StyledSource(*measure.styled, measure.base, measure.baseOffset),
        measure, begin, count, endAt, limit, fitted);
  }
  if (measure.glyphs != nullptr) {
    return FitPrefixes(OneSet{*measure.glyphs, measure.tabular, measure.hides},
                       measure, begin, count, endAt, limit, fitted);
  }
  return -2;
}

}  // namespace wordblit::detail

#endif
