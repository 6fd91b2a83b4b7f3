#include "text/lines/paragraph_words.h"

#include <cstring>

namespace wordblit::detail {
namespace {

constexpr std::size_t kFewWords = 16;

// True when text[begin, end) holds a soft hyphen.
bool HasSoftHyphen(const char* text, std::size_t begin, std::size_t end,
                   bool utf8) {
  const char* from = text + begin;
  const char* to = text + end;
  // In UTF-8 the soft hyphen is C2 AD, and AD, a continuation byte,
  // follows C2 nowhere else.
  for (const char* p = from; p < to; ++p) {
    p = static_cast<const char*>(
        std::memchr(p, kSoftHyphen, static_cast<std::size_t>(to - p)));
    if (p == nullptr) return false;
    if (!utf8 || (p > from && p[-1] == '\xC2')) return true;
  }
  return false;
}

}  // namespace

bool EndsWithSoftHyphen(const char* text, std::size_t begin, std::size_t end,
                        bool utf8) {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  if (!utf8) return end > begin && byte(end - 1) == kSoftHyphen;
  return end >= begin + 2 && byte(end - 2) == 0xC2 &&
         byte(end - 1) == kSoftHyphen;
}

void ParagraphWords::FindWords(const char* text, std::size_t begin,
                               std::size_t end) {
  starts_.clear();
  ends_.clear();
  // Room for a short paragraph's words at once, rather than growing to it.
  starts_.reserve(kFewWords);
  ends_.reserve(kFewWords);
  std::size_t i = begin;
  while (i < end) {
    while (i < end && text[i] == ' ') ++i;
    if (i == end) break;
    starts_.push_back(i);
    while (i < end && text[i] != ' ') ++i;
    ends_.push_back(i);
  }
}

void ParagraphWords::FindSegments(const char* text, std::size_t begin,
                                  std::size_t end, bool utf8,
                                  const char* language) {
  while (end > begin &&
         (text[end - 1] == ' ' || EndsWithSoftHyphen(text, begin, end, utf8))) {
    end -= text[end - 1] == ' ' ? 1 : (utf8 ? 2 : 1);
  }
  breaks_.Find(text + begin, end - begin, utf8, language);
  softHyphens_ = HasSoftHyphen(text, begin, end, utf8);
  const std::vector<std::size_t>& at = breaks_.At();
  starts_.resize(at.size() + 1);
  ends_.resize(at.size() + 1);
  std::size_t start = begin, count = 0;
  for (std::size_t k = 0; k <= at.size(); ++k) {
    const std::size_t next = k < at.size() ? begin + at[k] : end;
    std::size_t last = next;
    while (last > start && text[last - 1] == ' ') --last;
    if (last == start) continue;  // spaces only: they lead the next one
    starts_[count] = start;
    ends_[count] = last;
    ++count;
    start = next;
  }
  starts_.resize(count);
  ends_.resize(count);
}

}  // namespace wordblit::detail
