// A layout's characters as an editor steps over them: each is what is drawn
// as one (a UTF-8 sequence, each byte of Latin-1, the bytes one U+FFFD
// replaced, a line end "\r\n"), and words are runs of one kind of them.
#include <algorithm>

#include "text/layout/layout.h"
#include "text/unicode/unicode.h"

namespace wordblit::detail {
namespace {

using Kind = CharKind;

// Spaces and line ends lie between words.
bool Between(Kind kind) {
  return kind == Kind::kSpace || kind == Kind::kLineEnd;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the valid UTF-8 sequence at `at` (at most `left` bytes).
unsigned CodePointAt(const std::string& text, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + at;
  const std::size_t left = text.size() - at;
  if (p[0] < 0x80) return p[0];
  if (p[0] < 0xE0 && left >= 2) return utf8::Decode(p, 2);
  if (p[0] < 0xF0 && left >= 3) return utf8::Decode(p, 3);
  if (left >= 4) {
    return (p[0] & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 |
           (p[3] & 0x3Fu);
  }
  return 0xFFFD;
}

// The word rule of text/wordblit_layout.h.
Kind KindOf(unsigned ch) {
  if (ch == '\n' || ch == '\r') return Kind::kLineEnd;
  if (ch <= 0x20 || ch == 0x7F || ch == 0xA0 || ch == 0x3000) {
    return Kind::kSpace;
  }
  if (ch < 0x80) {
    const bool letterOrDigit = (ch >= '0' && ch <= '9') ||
                               (ch >= 'A' && ch <= 'Z') ||
                               (ch >= 'a' && ch <= 'z') || ch == '_';
    return letterOrDigit ? Kind::kWord : Kind::kPunctuation;
  }
  if ((ch >= 0x2000 && ch <= 0x206F) || (ch >= 0x3000 && ch <= 0x303F)) {
    return ch <= 0x200B ? Kind::kSpace : Kind::kPunctuation;
  }
  return Kind::kWord;
}

}  // namespace
}  // namespace wordblit::detail

using namespace wordblit::detail;

namespace {

// The replacement holding the caller's byte `offset`, or null.
const utf8::Replacement* ReplacementAt(
    const std::vector<utf8::Replacement>& replaced, std::size_t offset) {
  const auto after = std::upper_bound(
      replaced.begin(), replaced.end(), offset,
      [](std::size_t o, const utf8::Replacement& r) { return o < r.source; });
  if (after == replaced.begin()) return nullptr;
  const utf8::Replacement& r = *(after - 1);
  return offset < r.source + r.length ? &r : nullptr;
}

}  // namespace

std::size_t WordblitLayout::CharStart(std::size_t offset) const {
  if (offset >= length_) return length_;
  if (text_[offset] == '\n' && offset > 0 && text_[offset - 1] == '\r') {
    return offset - 1;
  }
  if ((flags_ & WB_UTF8) == 0) return offset;
  if (const utf8::Replacement* r = ReplacementAt(replaced_, offset)) {
    return r->source;
  }
  // Outside the replacements every sequence is valid: its lead is at most
  // three continuation bytes back.
  std::size_t at = offset;
  while (at > 0 && offset - at < 3 &&
         IsContinuation(static_cast<unsigned char>(text_[at]))) {
    --at;
  }
  return at;
}

std::size_t WordblitLayout::NextChar(std::size_t offset) const {
  const std::size_t at = CharStart(offset);
  if (at >= length_) return length_;
  if (text_[at] == '\r' && at + 1 < length_ && text_[at + 1] == '\n') {
    return at + 2;
  }
  if ((flags_ & WB_UTF8) == 0) return at + 1;
  if (const utf8::Replacement* r = ReplacementAt(replaced_, at)) {
    return r->source + r->length;
  }
  const auto lead = static_cast<unsigned char>(text_[at]);
  const std::size_t length = lead < 0xC0   ? 1
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                                           : 4;
  return std::min(length_, at + length);
}

std::size_t WordblitLayout::PrevChar(std::size_t offset) const {
  if (offset == 0) return 0;
  const std::size_t at = CharStart(std::min(offset, length_));
  if (at < offset && offset <= length_) return at;
  return CharStart(offset - 1);
}

namespace {}  // namespace

Kind WordblitLayout::KindAt(std::size_t at) const {
  const auto byte = static_cast<unsigned char>(text_[at]);
  if ((flags_ & WB_UTF8) == 0 || byte < 0x80) return KindOf(byte);
  // What one U+FFFD is drawn for is a character of a word.
  if (ReplacementAt(replaced_, at) != nullptr) return Kind::kWord;
  return KindOf(CodePointAt(text_, at));
}

std::size_t WordblitLayout::NextWord(std::size_t offset) const {
  std::size_t at = CharStart(offset);
  if (at >= length_) return length_;
  Kind before = KindAt(at);
  for (at = NextChar(at); at < length_; at = NextChar(at)) {
    const Kind kind = KindAt(at);
    if (!Between(kind) && kind != before) return at;
    before = kind;
  }
  return length_;
}

std::size_t WordblitLayout::PrevWord(std::size_t offset) const {
  std::size_t at = std::min(offset, length_);
  while (at > 0) {
    const std::size_t start = PrevChar(at);
    const Kind kind = KindAt(start);
    if (!Between(kind) && (start == 0 || KindAt(PrevChar(start)) != kind)) {
      return start;
    }
    at = start;
  }
  return 0;
}

void WordblitLayout::RunAround(std::size_t offset, std::size_t* first,
                               std::size_t* last) const {
  if (length_ == 0) {
    *first = *last = 0;
    return;
  }
  std::size_t at = CharStart(offset);
  if (at >= length_) at = PrevChar(length_);
  const Kind kind = KindAt(at);
  std::size_t begin = at;
  std::size_t end = NextChar(at);
  // A line end is a run of its own.
  if (kind != Kind::kLineEnd) {
    while (begin > 0 && KindAt(PrevChar(begin)) == kind)
      begin = PrevChar(begin);
    while (end < length_ && KindAt(end) == kind) end = NextChar(end);
  }
  *first = begin;
  *last = end;
}
