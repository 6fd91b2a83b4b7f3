// Where a paragraph may break by UAX #14, as libunibreak finds it.
#include <linebreak.h>
#include <linebreakdef.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "text/unicode/unicode.h"

namespace wordblit::detail {
namespace {

struct Range {
  unsigned first, last;
};

// The conditional Japanese starters (class CJ: small kana, the prolonged
// sound mark) of libunibreak's own table, read once.
const std::vector<Range>& ConditionalStarters() {
  static const std::vector<Range> ranges = [] {
    init_linebreak();
    std::vector<Range> found;
    for (const LineBreakProperties* p = lb_prop_default;
         p->prop != LBP_Undefined; ++p) {
      if (p->prop == LBP_CJ) found.push_back({p->start, p->end});
    }
    return found;
  }();
  return ranges;
}

bool IsConditionalStarter(unsigned ch) {
  const std::vector<Range>& ranges = ConditionalStarters();
  const auto after =
      std::upper_bound(ranges.begin(), ranges.end(), ch,
                       [](unsigned c, const Range& r) { return c < r.first; });
  return after != ranges.begin() && ch <= (after - 1)->last;
}

// A non-starter (class NS) as long in UTF-8 as every CJ character: U+3005,
// the ideographic iteration mark.
constexpr unsigned char kNonStarter[3] = {0xE3, 0x80, 0x85};

// A letter (class AL) three bytes long in UTF-8: U+2100, the account-of
// sign.
constexpr unsigned char kLetter[3] = {0xE2, 0x84, 0x80};

// The opportunities of paragraphs found before, the oldest replaced first.
class KeptBreaks {
 public:
  // The opportunities kept for the paragraph, or null.
  const std::vector<std::size_t>* Find(const char* text, std::size_t length,
                                       bool utf8, const char* language) const {
    const std::string tag = language != nullptr ? language : "";
    for (const Entry& e : entries_) {
      if (e.text.size() == length && e.utf8 == utf8 &&
          e.hasLanguage == (language != nullptr) && e.language == tag &&
          std::memcmp(e.text.data(), text, length) == 0) {
        return &e.at;
      }
    }
    return nullptr;
  }
  void Keep(const char* text, std::size_t length, bool utf8,
            const char* language, const std::vector<std::size_t>& at) {
    if (length > kLongest) return;
    if (entries_.size() < kEntries) entries_.emplace_back();
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % kEntries;
    e.text.assign(text, length);
    e.utf8 = utf8;
    e.hasLanguage = language != nullptr;
    e.language = language != nullptr ? language : "";
    e.at = at;
  }

 private:
  static constexpr std::size_t kEntries = 16;
  static constexpr std::size_t kLongest = 4096;
  struct Entry {
    std::string text, language;
    bool utf8 = false, hasLanguage = false;
    std::vector<std::size_t> at;
  };
  std::vector<Entry> entries_;
  std::size_t next_ = 0;

 public:
  void Clear() {
    entries_ = std::vector<Entry>();
    next_ = 0;
  }
};

KeptBreaks& TheKeptBreaks() {
  static KeptBreaks kept;
  return kept;
}

}  // namespace

void BreakOpportunities::ForgetKept() { TheKeptBreaks().Clear(); }

void BreakOpportunities::Find(const char* text, std::size_t length, bool utf8,
                              const char* language) {
  found_ = &at_;
  at_.clear();
  if (length == 0) return;
  KeptBreaks& kept = TheKeptBreaks();
  if (const std::vector<std::size_t>* known =
          kept.Find(text, length, utf8, language)) {
    found_ = known;
    return;
  }
  Break(text, length, utf8, language);
  kept.Keep(text, length, utf8, language, at_);
}

void BreakOpportunities::Break(const char* text, std::size_t length, bool utf8,
                               const char* language) {
  breaks_.resize(length);
  if (utf8) {
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(Tailored(text, length)),
                        length, language, breaks_.data());
  } else {
    ConditionalStarters();  // libunibreak initialised
    wide_.assign(reinterpret_cast<const unsigned char*>(text),
                 reinterpret_cast<const unsigned char*>(text) + length);
    set_linebreaks_utf32(wide_.data(), length, language, breaks_.data());
  }
  // The entry of a character's last byte says whether a line may break
  // after it; libunibreak's mandatory breaks inside the paragraph are
  // allowed ones here, and the break at its end is the paragraph's own.
  for (std::size_t i = 0; i + 1 < length; ++i) {
    if (breaks_[i] == LINEBREAK_ALLOWBREAK ||
        breaks_[i] == LINEBREAK_MUSTBREAK) {
      at_.push_back(i + 1);
    }
  }
}

const char* BreakOpportunities::Tailored(const char* text, std::size_t length) {
  // Every CJ character lies in U+3041..U+31FF or U+FF67..U+FF70: three
  // bytes led by E3 or EF, as is U+FFFF. A text without those leads is
  // passed as it is.
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  bool copied = false;
  for (std::size_t i = 0; i + 2 < length; ++i) {
    if (bytes[i] != 0xE3 && bytes[i] != 0xEF) continue;
    const unsigned ch = utf8::Decode(bytes + i, 3);
    // libunibreak takes U+FFFF for the end of its text: it stands there
    // for another character of its class (unassigned, broken as a letter).
    const unsigned char* instead = ch == 0xFFFF               ? kLetter
                                   : IsConditionalStarter(ch) ? kNonStarter
                                                              : nullptr;
    if (instead == nullptr) continue;
    if (!copied) {
      copy_.assign(text, length);
      copied = true;
    }
    std::memcpy(&copy_[i], instead, 3);
    i += 2;
  }
  return copied ? copy_.data() : text;
}

}  // namespace wordblit::detail
