// What a field stores of the text it is given: valid UTF-8, whatever
// cannot be shown as U+FFFD, and line ends as "\n" (or as " " in a
// single-line field).
#include "text/field/field.h"
#include "text/unicode/unicode.h"

namespace wordblit::detail {
namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

// True for a character the field shows as U+FFFD: a control other than a
// tab and a line end, in C0, DEL or C1.
bool HiddenControl(const std::string& text, std::size_t at,
                   std::size_t length) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (length == 1) return (byte < 0x20 && byte != '\t') || byte == 0x7F;
  return length == 2 && byte == 0xC2 &&
         static_cast<unsigned char>(text[at + 1]) < 0xA0;
}

}  // namespace

std::string StoredText(const std::string& given, bool single) {
  std::string stored;
  stored.reserve(given.size());
  for (std::size_t at = 0; at < given.size();) {
    if (given[at] == '\r' || given[at] == '\n') {
      const bool pair =
          given[at] == '\r' && at + 1 < given.size() && given[at + 1] == '\n';
      stored += single ? ' ' : '\n';
      at += pair ? 2 : 1;
      continue;
    }
    const long sequence = static_cast<unsigned char>(given[at]) < 0x80
                              ? 1
                              : utf8::SequenceAt(given, at);
    const std::size_t length =
        static_cast<std::size_t>(sequence < 0 ? -sequence : sequence);
    if (sequence < 0 || HiddenControl(given, at, length)) {
      stored += kReplacement;
      at += length;
      continue;
    }
    stored.append(given, at, length);
    at += length;
  }
  return stored;
}

FieldBox Union(const FieldBox& a, const FieldBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const long long left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const long long right = std::max(a.x + a.w, b.x + b.w);
  const long long bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}

}  // namespace wordblit::detail
