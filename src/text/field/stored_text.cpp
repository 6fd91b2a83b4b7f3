// What a field stores of the text it is given: valid UTF-8, whatever
// cannot be shown as U+FFFD, and line ends as "\n" (or as " " in a
// single-line field).
#include "text/field/field.h"

namespace wordblit::detail {
namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

// The bytes the lead byte `lead` starts a sequence of, and the range its
// second byte must fall in (0 for a byte that starts none).
struct Lead {
  std::size_t length;
  unsigned char low, high;
};
Lead LeadOf(unsigned char lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// The length of the valid sequence at `at`, or 0 with *skip set to the
// maximal subpart that one U+FFFD replaces.
std::size_t ValidAt(const std::string& text, std::size_t at,
                    std::size_t* skip) {
  const Lead lead = LeadOf(static_cast<unsigned char>(text[at]));
  *skip = 1;
  if (lead.length <= 1) return lead.length;
  for (std::size_t k = 1; k < lead.length; ++k) {
    if (at + k >= text.size()) return 0;
    const auto byte = static_cast<unsigned char>(text[at + k]);
    const unsigned char low = k == 1 ? lead.low : 0x80;
    const unsigned char high = k == 1 ? lead.high : 0xBF;
    if (byte < low || byte > high) return 0;
    *skip = k + 1;
  }
  return lead.length;
}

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
    std::size_t skip = 1;
    const std::size_t length = ValidAt(given, at, &skip);
    if (length == 0 || HiddenControl(given, at, length)) {
      stored += kReplacement;
      at += length == 0 ? skip : length;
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
