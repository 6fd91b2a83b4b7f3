#include "text/lines/line_breaker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/lines/prefix_fit.h"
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
          const WrapRules& rules, LineSet& out)
      : text_(text),
        measure_(measure.At(text.c_str(), 0)),
        rules_(rules),
        wrap_(wrapWidth),
        advances_(measure),
        walks_(measure.glyphs != nullptr || measure.styled != nullptr),
        out_(out) {}

  // Lays out the paragraph text_[begin, end) (no "\n" or NUL inside).
  void Paragraph(std::size_t begin, std::size_t end) {
    if (rules_.unicode) {
      FindSegments(begin, end);
    } else {
      FindWords(begin, end);
    }
    if (wordEnds_.empty()) {  // empty, or spaces only: one empty line
      Emit(begin, begin);
      return;
    }
    const std::size_t firstLine = out_.lines.size();
    if (!walks_) Estimate(begin, end);
    std::size_t lineStart = begin;  // leading spaces go with the first word
    std::size_t first = 0;          // the line's first word
    while (first < wordEnds_.size() && !Enough()) {
      const Found last =
          LastFitting(lineStart, &wordEnds_[first], wordEnds_.size() - first);
      if (last.fits) {
        Emit(lineStart, wordEnds_[first + last.index]);
        first += last.index + 1;
      } else {
        // The word alone is too wide: it is broken, and its rest, if any,
        // starts the next line.
        lineStart = BreakWord(lineStart, wordEnds_[first]);
        if (lineStart < wordEnds_[first]) continue;
        ++first;  // its last character alone was too wide
      }
      if (first < wordEnds_.size()) lineStart = wordStarts_[first];
    }
    for (std::size_t i = firstLine; i + 1 < out_.lines.size(); ++i) {
      out_.lines[i].endsParagraph = false;
    }
    if (first < wordEnds_.size()) {
      out_.lines.back().endsParagraph = false;
      out_.more = true;
    }
  }

 private:
  // The words of text_[begin, end): runs of bytes other than spaces.
  void FindWords(std::size_t begin, std::size_t end) {
    wordStarts_.clear();
    wordEnds_.clear();
    std::size_t i = begin;
    while (i < end) {
      while (i < end && text_[i] == ' ') ++i;
      if (i == end) break;
      wordStarts_.push_back(i);
      while (i < end && text_[i] != ' ') ++i;
      wordEnds_.push_back(i);
    }
  }

  // True once the lines asked for are laid out.
  bool Enough() const {
    return rules_.enough > 0 && out_.lines.size() >= rules_.enough;
  }

  // The segments of text_[begin, end) between the places Unicode's rule
  // lets a line break, as words: each starts at one such place (the first
  // at the paragraph's start) and ends before the spaces that precede the
  // next. The paragraph's leading spaces go with the first segment that has
  // more; its end drops spaces and soft hyphens, which show nothing there.
  void FindSegments(std::size_t begin, std::size_t end) {
    wordStarts_.clear();
    wordEnds_.clear();
    while (end > begin &&
           (text_[end - 1] == ' ' || EndsWithSoftHyphen(begin, end))) {
      end -= text_[end - 1] == ' ' ? 1 : (measure_.utf8 ? 2 : 1);
    }
    breaks_.Find(text_.data() + begin, end - begin, measure_.utf8,
                 rules_.language);
    softHyphens_ = HasSoftHyphen(begin, end);
    wordStarts_.reserve(breaks_.At().size() + 1);
    wordEnds_.reserve(breaks_.At().size() + 1);
    std::size_t start = begin;
    const auto add = [&](std::size_t next) {
      std::size_t last = next;
      while (last > start && text_[last - 1] == ' ') --last;
      if (last == start) return;  // spaces only: they lead the next one
      wordStarts_.push_back(start);
      wordEnds_.push_back(last);
      start = next;
    };
    for (const std::size_t at : breaks_.At()) add(begin + at);
    add(end);
  }

  // True when text_[begin, end) holds a soft hyphen.
  bool HasSoftHyphen(std::size_t begin, std::size_t end) const {
    const char* from = text_.data() + begin;
    const char* to = text_.data() + end;
    const char shy = static_cast<char>(kSoftHyphen);
    if (!measure_.utf8) return std::find(from, to, shy) != to;
    const char pair[] = {'\xC2', shy};
    return std::search(from, to, pair, pair + 2) != to;
  }

  // True when text_[begin, end) ends with a soft hyphen.
  bool EndsWithSoftHyphen(std::size_t begin, std::size_t end) const {
    const auto byte = [&](std::size_t i) {
      return static_cast<unsigned char>(text_[i]);
    };
    if (!measure_.utf8) return end > begin && byte(end - 1) == kSoftHyphen;
    return end >= begin + 2 && byte(end - 2) == 0xC2 &&
           byte(end - 1) == kSoftHyphen;
  }

  // A line that ends after a soft hyphen shows a hyphen there, which the
  // walks do not measure (they hide it): the line takes the ends found in
  // turn while it fits as drawn, so the first such end that then does not
  // fit ends it before. Only Unicode's rule breaks after soft hyphens.
  Found CheckHyphens(std::size_t start, const std::size_t* ends, Found found) {
    if (!softHyphens_ || !found.fits) return found;
    for (std::size_t k = 0; k <= found.index; ++k) {
      if (!EndsWithSoftHyphen(start, ends[k])) continue;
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

  // Prefix sums of the characters' advances over the paragraph, at every
  // byte (the bytes inside a sequence share its start's sum).
  void Estimate(std::size_t begin, std::size_t end) {
    base_ = begin;
    sums_.assign(end - begin + 1, 0);
    long long sum = 0;
    for (std::size_t i = begin; i < end;) {
      const std::size_t length = CharLength(i);
      const auto* p = reinterpret_cast<const unsigned char*>(&text_[i]);
      const unsigned ch = measure_.utf8 ? utf8::Decode(p, length) : p[0];
      for (std::size_t k = 0; k < length; ++k) sums_[i - begin + k] = sum;
      sum += advances_.Of(ch);
      i += length;
    }
    sums_[end - begin] = sum;
  }
  long long Estimated(std::size_t begin, std::size_t end) const {
    return sums_[end - base_] - sums_[begin - base_];
  }

  // SDL_ttf's width and height of text_[start, end).
  Measured Measure(std::size_t start, std::size_t end) {
    char& after = text_[end];
    const char saved = after;
    after = '\0';
    Measured m{start, end, 0, out_.lastHeight};
    m.width =
        measure_.Width(text_.c_str() + start, text_.c_str() + end, &m.height);
    after = saved;
    return m;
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
    if (walks_) Estimate(start, ends[count - 1]);  // a glyph failed to load
    std::size_t i = 0;
    while (i + 1 < count && Estimated(start, ends[i + 1]) <= wrap_) ++i;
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
    out_.AddLine(offset, start, kept_.width, kept_.height);
  }

  std::string& text_;
  const Measurer measure_;  // of text_, whose offsets are the text's own
  const WrapRules rules_;
  const int wrap_;
  Advances advances_;
  // The glyphs give every prefix's size in one walk; otherwise SDL_ttf
  // measures each candidate line, found from the advances' estimate.
  const bool walks_;
  LineSet& out_;
  std::vector<std::size_t> wordStarts_, wordEnds_, cuts_;
  BreakOpportunities breaks_;
  bool softHyphens_ = false;  // in the paragraph, by Unicode's rule
  std::vector<long long> sums_;
  std::size_t base_ = 0;
  Measured kept_{0, 0, 0, 0};
  bool hasKept_ = false;
};

}  // namespace

LineSet WrapParagraphs(std::string text, const Measurer& measure, int wrapWidth,
                       long long step, bool carriageReturns,
                       const WrapRules& rules) {
  LineSet lineSet = LineSet::MeasuredBy(measure, step);
  lineSet.text.reserve(text.size() + 16);
  Wrapper wrapper(text, measure, wrapWidth, rules, lineSet);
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
