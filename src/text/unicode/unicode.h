// UTF-8 as SDL_ttf 2.0 can draw it: decoding, encoding, and the text made
// drawable with the offsets kept; and where Unicode's line breaking lets a
// paragraph break. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_UNICODE_UNICODE_H
#define WORDBLIT_TEXT_UNICODE_UNICODE_H

#include <cstddef>
#include <string>
#include <vector>

namespace wordblit::detail::utf8 {

// Replaces, in place, each maximal invalid subsequence of `text` (Unicode's
// "maximal subpart" practice, as the WHATWG decoder applies it: a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate, a
// value above U+10FFFF) with one U+FFFD, and so each code point SDL_ttf 2.0
// cannot draw as itself: those above U+FFFF (it handles 16-bit characters
// only) and U+FFFE (which it takes for a byte-order mark that byte-swaps
// the rest of the line). Afterwards every sequence is valid and at most 3
// bytes long. Text that needs no change is left as it is, unallocated.
void Sanitize(std::string& text);

// One replacement Sanitize made: `length` bytes at `source` in the text as
// given became one U+FFFD at `at` in the text as sanitised.
struct Replacement {
  std::size_t at, source, length;
};

// Sanitize, also telling where each replacement lies, in order, so that an
// offset into the sanitised text can be taken back to the text as given.
void Sanitize(std::string& text, std::vector<Replacement>* replaced);

// The offset in the text as given of `offset` in the sanitised text: a byte
// of a replacement goes to the start of what it replaced.
std::size_t SourceOffset(const std::vector<Replacement>& replaced,
                         std::size_t offset);

// The offset in the sanitised text of `offset` in the text as given: a byte
// of what was replaced goes to the start of its replacement.
std::size_t SanitisedOffset(const std::vector<Replacement>& replaced,
                            std::size_t offset);

// The length of the valid UTF-8 sequence at text[i], a byte of 0x80 or
// more (2 to 4 bytes), or for an invalid one minus the length of its
// maximal subpart (at least 1): the bytes one U+FFFD stands for.
long SequenceAt(const std::string& text, std::size_t i);

// The length in bytes of the character starting with `lead` in sanitized
// text: 1, 2 or 3.
inline std::size_t SequenceLength(unsigned char lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : 3;
}

// The code point of the sequence of `length` bytes at `p` (sanitized text).
inline unsigned Decode(const unsigned char* p, std::size_t length) {
  switch (length) {
    case 1: return p[0];
    case 2: return (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    default: return (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
  }
}

// Appends the UTF-8 of `ch` (a 16-bit character, as SDL_ttf 2.0's are) to
// `out`: 1 to 3 bytes.
inline void Append(std::string& out, unsigned ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | ch >> 6);
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (ch >> 12 & 0x0F));
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace wordblit::detail::utf8

namespace wordblit::detail {

// The characters WB_BREAK_UNICODE draws otherwise than SDL_ttf: a soft
// hyphen shows a hyphen where a line breaks after it and nothing elsewhere;
// a zero-width space shows nothing.
constexpr unsigned kSoftHyphen = 0xAD;
constexpr unsigned kZeroWidthSpace = 0x200B;
constexpr unsigned kHyphen = '-';

// Where a paragraph (no line end inside) may break by UAX #14, as
// libunibreak finds it (its Unicode version, not today's: characters newer
// than it take its defaults), with the conditional Japanese starters (class
// CJ: small kana, the prolonged sound mark) taken for non-starters, as
// UAX #14's strict breaking takes them. libunibreak's mandatory breaks
// inside the paragraph (a vertical tab, a form feed, U+0085, U+2028,
// U+2029) are allowed ones. `language` (a BCP 47 tag, or null) is
// libunibreak's: "ja", "zh" and "ko" make characters of ambiguous width
// ideographs. Keeps its buffers from one paragraph to the next. The
// opportunities of the last paragraphs found (up to a few kilobytes each)
// are kept for the whole program, so that a text laid out again, as a box
// drawn every frame is, is not broken anew (single-threaded, as SDL 1.2
// is).
class BreakOpportunities {
 public:
  // Finds the opportunities of text[0, length): UTF-8 (sanitised) or
  // Latin-1.
  void Find(const char* text, std::size_t length, bool utf8,
            const char* language);
  // The offsets, increasing, before which a line may break: never 0 nor
  // the length. Valid until the next Find.
  const std::vector<std::size_t>& At() const { return *found_; }
  // Frees the opportunities kept for the program.
  static void ForgetKept();

 private:
  // The text with each CJ character replaced by a non-starter of the same
  // length, or the text itself when it has none.
  const char* Tailored(const char* text, std::size_t length);
  // libunibreak's answer, into at_.
  void Break(const char* text, std::size_t length, bool utf8,
             const char* language);

  const std::vector<std::size_t>* found_ = &at_;
  std::vector<std::size_t> at_;
  std::vector<char> breaks_;
  std::vector<unsigned> wide_;
  std::string copy_;
};

}  // namespace wordblit::detail

#endif
