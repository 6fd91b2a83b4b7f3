// The words of a paragraph, between which its lines may end: runs of bytes
// other than spaces by the default rule, or the segments between the
// places Unicode's rule lets a line break. Internal to src/text/lines; not
// installed.
#ifndef WORDBLIT_TEXT_LINES_PARAGRAPH_WORDS_H
#define WORDBLIT_TEXT_LINES_PARAGRAPH_WORDS_H

#include <cstddef>
#include <vector>

#include "text/unicode/unicode.h"

namespace wordblit::detail {

// True when text[begin, end) ends with a soft hyphen: U+00AD in UTF-8, or
// its byte in Latin-1.
bool EndsWithSoftHyphen(const char* text, std::size_t begin, std::size_t end,
                        bool utf8);

// The words of one paragraph after another, each from its start to its end
// (offsets into the text), in order; the room they take is kept from one
// paragraph to the next.
class ParagraphWords {
 public:
  // The words of text[begin, end): runs of bytes other than spaces.
  void FindWords(const char* text, std::size_t begin, std::size_t end);
  // The segments of text[begin, end) (UTF-8, sanitised, or Latin-1)
  // between the places Unicode's rule lets a line break (see
  // BreakOpportunities, with `language`), as words: each starts at one such
  // place (the first at the paragraph's start) and ends before the spaces
  // that precede the next. The paragraph's leading spaces go with the first
  // segment that has more; its end drops spaces and soft hyphens, which
  // show nothing there.
  void FindSegments(const char* text, std::size_t begin, std::size_t end,
                    bool utf8, const char* language);

  const std::vector<std::size_t>& starts() const { return starts_; }
  const std::vector<std::size_t>& ends() const { return ends_; }
  // Whether the segments found last hold a soft hyphen.
  bool softHyphens() const { return softHyphens_; }

 private:
  std::vector<std::size_t> starts_, ends_;
  BreakOpportunities breaks_;
  bool softHyphens_ = false;
};

}  // namespace wordblit::detail

#endif
