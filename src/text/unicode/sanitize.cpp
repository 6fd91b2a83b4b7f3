#include "text/unicode/unicode.h"

namespace wordblit::detail::utf8 {
namespace {

// What a lead byte asks for: how many continuation bytes follow it and the
// range the first of them must lie in (the others lie in 0x80-0xBF). The
// narrower first ranges exclude overlong forms, surrogates and values above
// U+10FFFF. count 0: the byte cannot start a sequence.
struct Lead {
  int count;
  unsigned char low, high;
};

Lead LeadFor(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};
  if (b == 0xED) return {2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
  if (b == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

// True for the valid sequences SDL_ttf 2.0 cannot draw as themselves.
bool Undrawable(const std::string& text, std::size_t i, long length) {
  if (length == 4) return true;  // above U+FFFF
  return length == 3 && static_cast<unsigned char>(text[i]) == 0xEF &&
         static_cast<unsigned char>(text[i + 1]) == 0xBF &&
         static_cast<unsigned char>(text[i + 2]) == 0xBE;  // U+FFFE
}

}  // namespace

long SequenceAt(const std::string& text, std::size_t i) {
  const Lead lead = LeadFor(static_cast<unsigned char>(text[i]));
  if (lead.count == 0) return -1;
  for (int k = 1; k <= lead.count; ++k) {
    const unsigned char low = k == 1 ? lead.low : 0x80;
    const unsigned char high = k == 1 ? lead.high : 0xBF;
    if (i + k >= text.size()) return -k;
    const unsigned char b = static_cast<unsigned char>(text[i + k]);
    if (b < low || b > high) return -k;
  }
  return lead.count + 1;
}

void Sanitize(std::string& text) { Sanitize(text, nullptr); }

void Sanitize(std::string& text, std::vector<Replacement>* replaced) {
  std::string out;
  bool changed = false;
  std::size_t copied = 0;  // text[copied, i) is still to be copied to out
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const long length = SequenceAt(text, i);
    if (length > 0 && !Undrawable(text, i, length)) {
      i += static_cast<std::size_t>(length);
      continue;
    }
    if (!changed) {
      out.reserve(text.size() + 8);
      changed = true;
    }
    out.append(text, copied, i - copied);
    const std::size_t bytes =
        static_cast<std::size_t>(length > 0 ? length : -length);
    if (replaced != nullptr) replaced->push_back({out.size(), i, bytes});
    Append(out, 0xFFFD);
    i += bytes;
    copied = i;
  }
  if (!changed) return;
  out.append(text, copied, std::string::npos);
  text.swap(out);
}

std::size_t SourceOffset(const std::vector<Replacement>& replaced,
                         std::size_t offset) {
  // Between two replacements the texts differ by what the replacements
  // before have added or taken away.
  long long shift = 0;
  for (const Replacement& r : replaced) {
    if (offset < r.at) break;
    if (offset < r.at + 3) return r.source;
    shift = static_cast<long long>(r.source + r.length) -
            static_cast<long long>(r.at + 3);
  }
  return static_cast<std::size_t>(static_cast<long long>(offset) + shift);
}

std::size_t SanitisedOffset(const std::vector<Replacement>& replaced,
                            std::size_t offset) {
  long long shift = 0;
  for (const Replacement& r : replaced) {
    if (offset < r.source) break;
    if (offset < r.source + r.length) return r.at;
    shift = static_cast<long long>(r.at + 3) -
            static_cast<long long>(r.source + r.length);
  }
  return static_cast<std::size_t>(static_cast<long long>(offset) + shift);
}

}  // namespace wordblit::detail::utf8
