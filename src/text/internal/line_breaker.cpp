#include "text/internal/line_breaker.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "text/internal/utf8.h"

namespace text_block {
namespace {

// A run of non-space bytes of a paragraph: [start, end).
struct Word {
  std::size_t start;
  std::size_t end;
};

// The advance SDL_ttf gives each character, remembered for the call: the
// estimate from which each line's end is sought.
class Advances {
 public:
  explicit Advances(TTF_Font* font) : font_(font) { latin_.fill(-1); }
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
    int advance = 0;
    if (TTF_GlyphMetrics(font_, static_cast<Uint16>(ch), nullptr, nullptr,
                         nullptr, nullptr, &advance) != 0) {
      return 0;
    }
    return advance;
  }
  TTF_Font* font_;
  std::array<int, 256> latin_;
  std::unordered_map<unsigned, int> others_;
};

// Wraps the paragraphs of one text into one layout.
class Wrapper {
 public:
  Wrapper(std::string& text, const Measurer& measure, int wrapWidth,
          Layout& out)
      : text_(text),
        measure_(measure),
        wrap_(wrapWidth),
        advances_(measure.font),
        out_(out) {}

  // Lays out the paragraph text_[begin, end) (no "\n" or NUL inside).
  void Paragraph(std::size_t begin, std::size_t end) {
    FindWords(begin, end);
    if (words_.empty()) {  // empty, or spaces only: one empty line
      Emit(begin, begin);
      return;
    }
    Estimate(begin, end);
    std::size_t lineStart = begin;  // leading spaces go with the first word
    std::size_t first = 0;          // the line's first word
    while (first < words_.size()) {
      std::size_t last = LastWordThatFits(lineStart, first);
      if (last == kNone) {
        // The rest of the word, if any, starts the next line.
        lineStart = BreakWord(lineStart, words_[first].end);
        if (lineStart < words_[first].end) continue;
        last = first;  // its last character alone was too wide
      } else {
        Emit(lineStart, words_[last].end);
      }
      first = last + 1;
      if (first < words_.size()) lineStart = words_[first].start;
    }
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void FindWords(std::size_t begin, std::size_t end) {
    words_.clear();
    std::size_t i = begin;
    while (i < end) {
      while (i < end && text_[i] == ' ') ++i;
      if (i == end) break;
      const std::size_t start = i;
      while (i < end && text_[i] != ' ') ++i;
      words_.push_back({start, i});
    }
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

  // SDL_ttf's width of text_[begin, end), and its height in *height.
  int Width(std::size_t begin, std::size_t end, int* height) {
    char& after = text_[end];
    const char saved = after;
    after = '\0';
    const int width = measure_.Width(text_.c_str() + begin, height);
    after = saved;
    return width;
  }

  // Seeks where a line that starts at `start` ends: the last of the
  // candidate positions first, next(first), next(next(first)) ... up to
  // `last` at which the line text_[start, at(position)) still fits the wrap
  // width. The advances' estimate makes the first guess; SDL_ttf's
  // measurements settle it, stepping on while the next position fits or
  // back while this one does not (a growing line's width never shrinks).
  // Remembers the measurement of the position found, and returns whether
  // that line fits: when not, the position is `first`.
  template <typename Next, typename Previous, typename At>
  bool SeekEnd(std::size_t start, std::size_t first, std::size_t last,
               Next next, Previous previous, At at, std::size_t* found) {
    std::size_t position = first;
    while (position != last && Estimated(start, at(next(position))) <= wrap_) {
      position = next(position);
    }
    int height = out_.lastHeight;
    int width = Width(start, at(position), &height);
    if (width <= wrap_) {
      while (position != last) {
        int nextHeight = height;
        const std::size_t following = next(position);
        const int nextWidth = Width(start, at(following), &nextHeight);
        if (nextWidth > wrap_) break;
        position = following;
        width = nextWidth;
        height = nextHeight;
      }
    } else {
      while (position != first && width > wrap_) {
        position = previous(position);
        width = Width(start, at(position), &height);
      }
    }
    measured_ = {start, at(position), width, height, true};
    *found = position;
    return width <= wrap_;
  }

  // The last word that ends a line starting at lineStart with the word
  // `first`, when at least that word fits; kNone when it alone is wider
  // than the wrap width.
  std::size_t LastWordThatFits(std::size_t lineStart, std::size_t first) {
    std::size_t last = first;
    const bool fits = SeekEnd(
        lineStart, first, words_.size() - 1,
        [](std::size_t word) { return word + 1; },
        [](std::size_t word) { return word - 1; },
        [this](std::size_t word) { return words_[word].end; }, &last);
    return fits ? last : kNone;
  }

  // The end of the character that starts at text_[i], and the start of the
  // one that ends at text_[i] (UTF-8 continuation bytes are 10xxxxxx).
  std::size_t NextCut(std::size_t i) const { return i + CharLength(i); }
  std::size_t PreviousCut(std::size_t i) const {
    --i;
    if (measure_.utf8) {
      while ((static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    }
    return i;
  }

  // Ends a line inside the word text_[start, end) that is too wide: as many
  // characters as fit, at least one. Returns where the rest starts.
  std::size_t BreakWord(std::size_t start, std::size_t end) {
    std::size_t cut = start;
    SeekEnd(
        start, NextCut(start), end,
        [this](std::size_t i) { return NextCut(i); },
        [this](std::size_t i) { return PreviousCut(i); },
        [](std::size_t i) { return i; }, &cut);
    Emit(start, cut);
    return cut;
  }

  // Adds the line text_[start, end) without its trailing spaces, measured
  // as drawn: with the width found while seeking it, or measured now.
  void Emit(std::size_t start, std::size_t end) {
    while (end > start && text_[end - 1] == ' ') --end;
    if (!measured_.valid || measured_.start != start || measured_.end != end) {
      measured_ = {start, end, 0, out_.lastHeight, true};
      measured_.width = Width(start, end, &measured_.height);
    }
    const std::size_t offset = out_.text.size();
    out_.text.append(text_, start, end - start);
    out_.text.push_back('\0');
    out_.AddLine(offset, measured_.width, measured_.height);
    measured_.valid = false;
  }

  std::string& text_;
  const Measurer& measure_;
  const int wrap_;
  Advances advances_;
  Layout& out_;
  std::vector<Word> words_;
  std::vector<long long> sums_;
  std::size_t base_ = 0;
  // The measurement that settled the line about to be emitted.
  struct Measured {
    std::size_t start, end;
    int width, height;
    bool valid;
  };
  Measured measured_{0, 0, 0, 0, false};
};

}  // namespace

Layout WrapParagraphs(std::string text, const Measurer& measure, int wrapWidth,
                      long long step) {
  Layout layout;
  layout.step = step;
  layout.text.reserve(text.size() + 16);
  Wrapper wrapper(text, measure, wrapWidth, layout);
  std::size_t start = 0;
  for (;;) {
    std::size_t newline = text.find('\n', start);
    const std::size_t end =
        newline == std::string::npos ? text.size() : newline;
    const void* nul = std::memchr(text.data() + start, '\0', end - start);
    wrapper.Paragraph(start, nul == nullptr
                                 ? end
                                 : static_cast<const char*>(nul) - text.data());
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return layout;
}

}  // namespace text_block
