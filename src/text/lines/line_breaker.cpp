#include "text/lines/line_breaker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/lines/justify.h"
#include "text/lines/kept_lines.h"
#include "text/lines/paragraph_words.h"
#include "text/lines/prefix_fit.h"
#include "text/lines/word_fit.h"
#include "text/styled/styled.h"
#include "text/unicode/unicode.h"

namespace wordblit::detail {
namespace {

// What SDL_ttf measures of the line text_[start, end).
struct Measured {
  std::size_t start, end;
  int width, height;
};

// Where a search for a line's end came out: the index of the end chosen
// among the candidates, and whether the line up to it fits.
struct Found {
  std::size_t index;
  bool fits;
};

// Wraps the paragraphs of one text into one layout.
class Wrapper {
 public:
  Wrapper(std::string& text, const Measurer& measure, int wrapWidth,
          const WrapRules& rules, LineSet& out, MeasuredWords* words)
      : text_(text),
        measure_(measure.At(text.c_str(), 0)),
        rules_(rules),
        wrap_(wrapWidth),
        estimate_(measure_),
        walks_(measure.glyphs != nullptr || measure.styled != nullptr),
        keeps_(rules.unicode && measure.glyphs != nullptr &&
               measure.styled == nullptr),
        out_(out),
        words_(walks_ && !rules.unicode ? words : nullptr) {}

  // Lays out the paragraph text_[begin, end) (no "\n" or NUL inside).
  void Paragraph(std::size_t begin, std::size_t end) {
    if (keeps_ && EmitKept(begin, end)) return;
    if (rules_.unicode) {
      paragraphWords_.FindSegments(text_.data(), begin, end, measure_.utf8,
                                   rules_.language);
    } else {
      paragraphWords_.FindWords(text_.data(), begin, end);
    }
    const std::vector<std::size_t>& wordStarts = paragraphWords_.starts();
    const std::vector<std::size_t>& wordEnds = paragraphWords_.ends();
    if (wordEnds.empty()) {  // empty, or spaces only: one empty line
      Emit(begin, begin);
      return;
    }
    const std::size_t firstLine = out_.lines.size();
    exact_ = true;
    if (!walks_) estimate_.Sum(text_.data(), begin, end);
    const bool composes =
        words_ != nullptr &&
        std::memchr(text_.data() + begin, '\t', end - begin) == nullptr;
    if (composes) {
      fit_.Start(measure_, text_.data(), wordStarts.data(), wordEnds.data(),
                 wordEnds.size());
    }
    std::size_t lineStart = begin;  // leading spaces go with the first word
    std::size_t first = 0;          // the line's first word
    while (first < wordEnds.size() && !Enough()) {
      Found last{0, false};
      const bool composed = composes && lineStart == wordStarts[first] &&
                            ComposedFitting(first, &last);
      if (!composed) {
        last =
            LastFitting(lineStart, &wordEnds[first], wordEnds.size() - first);
      }
      if (last.fits) {
        Emit(lineStart, wordEnds[first + last.index]);
        if (composed) {
          fit_.KeepWords(first, last.index + 1, out_.lines.size() - 1, words_);
        }
        first += last.index + 1;
      } else {
        // The word alone is too wide: it is broken, and its rest, if any,
        // starts the next line.
        lineStart = BreakWord(lineStart, wordEnds[first]);
        if (lineStart < wordEnds[first]) continue;
        ++first;  // its last character alone was too wide
      }
      if (first < wordEnds.size()) lineStart = wordStarts[first];
    }
    const bool left = first < wordEnds.size();
    EndParagraph(firstLine, left);
    if (keeps_ && exact_ && !left) {
      TheKeptLines().Keep(KeyOf(begin, end), out_, firstLine, begin);
    }
  }

 private:
  // Marks the lines from firstLine on, but the last, as lines their
  // paragraph goes on after, and the last too when text was `left`.
  void EndParagraph(std::size_t firstLine, bool left) {
    for (std::size_t i = firstLine; i + 1 < out_.lines.size(); ++i) {
      out_.lines[i].endsParagraph = false;
    }
    if (left) {
      out_.lines.back().endsParagraph = false;
      out_.more = true;
    }
  }

  // What the lines of text_[begin, end) follow from (see KeptLines).
  KeptLinesKey KeyOf(std::size_t begin, std::size_t end) const {
    return {text_.data() + begin, end - begin,     measure_.utf8,
            rules_.language,      wrap_,           measure_.glyphs->serial(),
            measure_.tabStop,     measure_.tabular};
  }

  // Adds the lines kept for the paragraph text_[begin, end), as many as
  // are asked for; false when none are kept.
  bool EmitKept(std::size_t begin, std::size_t end) {
    const std::size_t firstLine = out_.lines.size();
    bool left = false;
    if (!AddKeptLines(KeyOf(begin, end), text_, begin, rules_.enough, out_,
                      &left)) {
      return false;
    }
    EndParagraph(firstLine, left);
    return true;
  }

  // LastFitting for the line from word `first`, put together from its
  // words measured alone (see WordFit); false when a glyph failed.
  bool ComposedFitting(std::size_t first, Found* found) {
    std::size_t index = 0;
    bool fits = false;
    LineSize size;
    if (!fit_.LastFitting(first, wrap_, &index, &fits, &size)) return false;
    *found = {index, fits};
    hasKept_ = fits;
    if (fits) {
      kept_ = {paragraphWords_.starts()[first],
               paragraphWords_.ends()[first + index], size.width, size.height};
    }
    return true;
  }

  // True once the lines asked for are laid out.
  bool Enough() const {
    return rules_.enough > 0 && out_.lines.size() >= rules_.enough;
  }

  // A line that ends after a soft hyphen shows a hyphen there, which the
  // walks do not measure (they hide it): the line takes the ends found in
  // turn while it fits as drawn, so the first such end that then does not
  // fit ends it before. Only Unicode's rule breaks after soft hyphens.
  Found CheckHyphens(std::size_t start, const std::size_t* ends, Found found) {
    if (!paragraphWords_.softHyphens() || !found.fits) return found;
    for (std::size_t k = 0; k <= found.index; ++k) {
      if (!EndsWithSoftHyphen(text_.data(), start, ends[k], measure_.utf8)) {
        continue;
      }
      const Measured drawn = Measure(start, ends[k]);
      if (drawn.width > wrap_) {
        hasKept_ = false;
        return k == 0 ? Found{0, false} : Found{k - 1, true};
      }
      if (k == found.index) kept_ = drawn;
    }
    return found;
  }

  // The length of the character at text_[i]: a byte, or a UTF-8 sequence.
  std::size_t CharLength(std::size_t i) const {
    return measure_.utf8
               ? utf8::SequenceLength(static_cast<unsigned char>(text_[i]))
               : 1;
  }

  // SDL_ttf's width and height of text_[start, end).
  Measured Measure(std::size_t start, std::size_t end) {
    char& after = text_[end];
    const char saved = after;
    after = '\0';
    const LineSize size = measure_.Size(text_.c_str() + start,
                                        text_.c_str() + end, out_.lastHeight);
    after = saved;
    // Unmeasured, the line takes the height of the line before it.
    if (!size.known) exact_ = false;
    return {start, end, size.width, size.height};
  }

  // Finds the last of the increasing positions ends[0 .. count) at which
  // the line text_[start, end) is no wider than the wrap width. As a growing
  // line never gets narrower, the ends that fit all come before those that
  // do not. The advances' estimate says where to look first; SDL_ttf's
  // measurements then step on while the next end fits, or back while this
  // one does not. When none fits, the first end is found, not fitting. The
  // measurement of the line found is kept for Emit.
  Found LastFitting(std::size_t start, const std::size_t* ends,
                    std::size_t count) {
    return CheckHyphens(start, ends, SearchLastFitting(start, ends, count));
  }
  Found SearchLastFitting(std::size_t start, const std::size_t* ends,
                          std::size_t count) {
    Found found{0, false};
    if (walks_ && WalkToLastFitting(start, ends, count, &found)) return found;
    if (walks_) {  // a glyph failed to load
      exact_ = false;
      estimate_.Sum(text_.data(), start, ends[count - 1]);
    }
    std::size_t i = 0;
    while (i + 1 < count && estimate_.Of(start, ends[i + 1]) <= wrap_) ++i;
    Measured line = Measure(start, ends[i]);
    if (line.width <= wrap_) {
      while (i + 1 < count) {
        const Measured longer = Measure(start, ends[i + 1]);
        if (longer.width > wrap_) break;
        line = longer;
        ++i;
      }
    } else {
      while (i > 0 && line.width > wrap_) {
        --i;
        line = Measure(start, ends[i]);
      }
    }
    kept_ = line;
    hasKept_ = true;
    return {i, line.width <= wrap_};
  }

  // LastFitting in one walk over the glyphs, from `start` until the line
  // grows wider than the wrap width (every longer one is too) or reaches the
  // last end. False when a glyph cannot be loaded.
  bool WalkToLastFitting(std::size_t start, const std::size_t* ends,
                         std::size_t count, Found* found) {
    const char* text = text_.c_str();
    LineSize fitted;
    const long fit = FitPrefixes(
        measure_, text + start, count,
        [&](std::size_t k) { return text + ends[k]; }, wrap_, &fitted);
    if (fit < 0) return false;
    if (fit == 0) {
      // No end fits: the first is the one found (Emit measures it if it is
      // drawn).
      hasKept_ = false;
      *found = Found{0, false};
      return true;
    }
    const std::size_t last = static_cast<std::size_t>(fit) - 1;
    kept_ = {start, ends[last], fitted.width, fitted.height};
    hasKept_ = true;
    *found = Found{last, true};
    return true;
  }

  // Ends a line inside the word text_[start, end) that is too wide: as many
  // characters as fit, at least one. Returns where the rest starts.
  std::size_t BreakWord(std::size_t start, std::size_t end) {
    cuts_.clear();
    for (std::size_t i = start; i < end;) {
      i += CharLength(i);
      cuts_.push_back(i);
    }
    const Found cut = LastFitting(start, cuts_.data(), cuts_.size());
    Emit(start, cuts_[cut.index]);
    return cuts_[cut.index];
  }

  // Adds the line text_[start, end) without its trailing spaces, measured
  // as drawn: with the measurement kept from the search that found it, or
  // measured now.
  void Emit(std::size_t start, std::size_t end) {
    while (end > start && text_[end - 1] == ' ') --end;
    if (!hasKept_ || kept_.start != start || kept_.end != end) {
      kept_ = Measure(start, end);
    }
    hasKept_ = false;
    const std::size_t offset = out_.text.size();
    out_.text.append(text_, start, end - start);
    out_.text.push_back('\0');
    out_.AddLine(offset, end - start, start, kept_.width, kept_.height);
  }

  std::string& text_;
  const Measurer measure_;  // of text_, whose offsets are the text's own
  const WrapRules rules_;
  const int wrap_;
  AdvanceSums estimate_;
  // The glyphs give every prefix's size in one walk; otherwise SDL_ttf
  // measures each candidate line, found from the advances' estimate.
  const bool walks_;
  // The lines of paragraphs broken by Unicode's rule and measured from the
  // glyph set are kept (see KeptLines), unless a line could not be measured
  // from the glyphs alone (exact_ false): its height then came from the
  // line before.
  const bool keeps_;
  bool exact_ = true;
  LineSet& out_;
  // Justified lines of the default rule without a tab are put together
  // from their words, whose measures StretchLines then takes.
  MeasuredWords* const words_;
  WordFit fit_;
  ParagraphWords paragraphWords_;
  std::vector<std::size_t> cuts_;
  Measured kept_{0, 0, 0, 0};
  bool hasKept_ = false;
};

}  // namespace

LineSet WrapParagraphs(std::string text, const Measurer& measure, int wrapWidth,
                       long long step, bool carriageReturns,
                       const WrapRules& rules, MeasuredWords* words) {
  LineSet lineSet = LineSet::MeasuredBy(measure, step);
  lineSet.text.reserve(text.size() + 16);
  Wrapper wrapper(text, measure, wrapWidth, rules, lineSet, words);
  std::size_t start = 0;
  for (;;) {
    const ParagraphEnd paragraph =
        FindParagraphEnd(text, start, carriageReturns);
    const void* nul =
        std::memchr(text.data() + start, '\0', paragraph.end - start);
    wrapper.Paragraph(start, nul == nullptr
                                 ? paragraph.end
                                 : static_cast<const char*>(nul) - text.data());
    if (paragraph.next == std::string::npos) break;
    if (rules.enough > 0 && lineSet.lines.size() >= rules.enough) {
      lineSet.more = true;
      break;
    }
    start = paragraph.next;
  }
  return lineSet;
}

}  // namespace wordblit::detail
