/*
 * Measures and breaks a paragraph's lines without walking a word's glyphs again for each line
 * tried. Start must come first; it drops what was known of the previous paragraph. LastFitting
 * then adds word after word to a line until one makes it too wide, measuring each word alone when
 * first reached and keeping the result, so the word that overflows one line is ready to begin the
 * next. KeepWords hands on those kept sizes, so it relies on a LastFitting that reached the same
 * words.
 */
#include "text/lines/word_fit.h"

#include <algorithm>
#include <type_traits>

#include "text/styled/styled.h"

namespace wordblit::detail {

namespace {

// What a line of the glyphs of `alone` alone measures (see LineExtent).
template <typename Alone>
LineExtent AsLine(const Alone& alone) {
  // The extent takes in 0, where the line starts: glyphs from 3 to 9 give left 0 and right 9. A
  // word with no glyph leaves the extent as constructed.
  LineExtent extent;
  if (alone.any) {
    extent.left = std::min(0, alone.left);
    extent.right = std::max(0, alone.right);
    extent.lowest = std::min(0, alone.lowest);
  }
  return extent;
}

}  // namespace

void WordFit::Start(const Measurer& measure, const char* text,
                    const std::size_t* starts, const std::size_t* ends,
                    std::size_t count) {
  // The text and both offset arrays are kept as pointers, so they must outlive the calls that
  // follow. Without a styled text, measure.glyphs must not be null.
  measure_ = measure;
  text_ = text;
  starts_ = starts;
  ends_ = ends;
  alone_.assign(count, Alone());
  measures_ = measure.styled != nullptr
                  ? LineMeasures::Of(StyledSource(*measure.styled, measure.base,
                                                  measure.baseOffset))
                  : LineMeasures::Of(OneSet{*measure.glyphs, measure.tabular,
                                            measure.hides});
}

bool WordFit::LastFitting(std::size_t first, int limit, std::size_t* last,
                          bool* fits, LineSize* size) {
  if (measure_.styled != nullptr) {
    return Fit(
        StyledSource(*measure_.styled, measure_.base, measure_.baseOffset),
        first, limit, last, fits, size);
  }
  return Fit(OneSet{*measure_.glyphs, measure_.tabular, measure_.hides}, first,
             limit, last, fits, size);
}

void WordFit::KeepWords(std::size_t first, std::size_t count, std::size_t line,
                        MeasuredWords* words) const {
  if (count < 2) return;
  // The line's entry records where its pieces will begin, so it has to go in before they do.
  // Offsets count from the line's first word: words at [10, 14) and [15, 20) become 0 to 4 and 5
  // to 10.
  words->lines.push_back({line, words->pieces.size(), count});
  for (std::size_t k = first; k < first + count; ++k) {
    words->pieces.push_back({starts_[k] - starts_[first],
                             ends_[k] - starts_[first], 0, alone_[k].size});
  }
}

template <typename Source>
bool WordFit::Fit(Source&& source, std::size_t first, int limit,
                  std::size_t* last, bool* fits, LineSize* size) {
  const Alone& alone = AloneOf(source, first);
  if (alone.failed) return false;
  // The line's first word lies as it does alone.
  LineExtent extent = AsLine(alone);
  if (extent.WidthIn(measures_) > limit) {
    *last = 0;
    *fits = false;
    return true;
  }
  PenState state = alone.end;
  std::size_t k = first + 1;
  for (; k < alone_.size(); ++k) {
    // Joined on copies, so that a word that proves too wide leaves the extent at the last word
    // that fits, from which *size is taken.
    LineExtent longer = extent;
    PenState after = state;
    if (!Join(source, k, &longer, &after)) return false;
    // A longer line is never narrower: the first too wide ends the search.
    if (longer.WidthIn(measures_) > limit) break;
    extent = longer;
    state = after;
  }
  *last = k - 1 - first;
  *fits = true;
  *size = extent.SizeIn(measures_);
  return true;
}

template <typename Source>
const WordFit::Alone& WordFit::AloneOf(Source&& source, std::size_t k) {
  Alone& alone = alone_[k];
  if (alone.measured) return alone;
  // Set before the walk, so a failure is remembered too and the word is not walked again.
  alone.measured = true;
  PenWalk<std::remove_reference_t<Source>> walk(
      source, text_ + starts_[k], text_ + ends_[k], measure_.utf8);
  PlacedGlyph placed;
  bool failed = false;
  while (walk.Next(&placed, &failed)) {
    // Starting from the first glyph, not from 0, keeps the extent that of the glyphs alone, as
    // Join needs to move it.
    if (!alone.any) {
      alone.any = true;
      alone.firstPen = placed.pen;
      alone.left = placed.left;
      alone.right = placed.right;
      alone.lowest = placed.glyph->miny;
    }
    alone.left = std::min(alone.left, placed.left);
    alone.right = std::max(alone.right, placed.right);
    alone.lowest = std::min(alone.lowest, placed.glyph->miny);
  }
  alone.failed = failed;
  alone.end = walk.State();
  alone.size = AsLine(alone).SizeIn(measures_);
  return alone;
}

// Word k after the line so far, whose extent and walk's state it updates:
// the spaces before it walked on from where the line stands, up to its
// first glyph, which places the rest of its glyphs.
template <typename Source>
bool WordFit::Join(Source&& source, std::size_t k, LineExtent* extent,
                   PenState* state) {
  const Alone& alone = AloneOf(source, k);
  if (alone.failed) return false;
  const char* word = text_ + starts_[k];
  PenWalk<std::remove_reference_t<Source>> walk(
      source, text_ + ends_[k - 1], text_ + ends_[k], measure_.utf8, *state);
  PlacedGlyph placed;
  bool failed = false;
  while (walk.Next(&placed, &failed)) {
    if (placed.at < word) {  // a space
      extent->Add(placed);
      continue;
    }
    // With firstPen 1 and the pen now at 41, the shift is 40: a word reaching from 0 to 9 alone
    // reaches from 40 to 49 here, and an end pen of 10 becomes 50.
    const int shift = placed.pen - alone.firstPen;
    extent->left = std::min(extent->left, alone.left + shift);
    extent->right = std::max(extent->right, alone.right + shift);
    extent->lowest = std::min(extent->lowest, alone.lowest);
    *state = alone.end;
    state->pen += shift;
    return true;
  }
  if (failed) return false;
  *state = walk.State();  // the word has no glyph
  return true;
}

}  // namespace wordblit::detail
