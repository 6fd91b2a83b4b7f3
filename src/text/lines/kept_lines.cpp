#include "text/lines/kept_lines.h"

#include <cstring>

namespace wordblit::detail {
namespace {

bool SameLanguage(const char* language, bool hasLanguage,
                  const std::string& kept) {
  if ((language != nullptr) != hasLanguage) return false;
  return language == nullptr || kept == language;
}

}  // namespace

const std::vector<KeptLine>* KeptLines::Find(const KeptLinesKey& key) const {
  for (const Entry& e : entries_) {
    if (e.text.size() == key.length && e.glyphSet == key.glyphSet &&
        e.wrapWidth == key.wrapWidth && e.utf8 == key.utf8 &&
        e.tabStop == key.tabStop && e.tabular == key.tabular &&
        SameLanguage(key.language, e.hasLanguage, e.language) &&
        std::memcmp(e.text.data(), key.text, key.length) == 0) {
      return &e.lines;
    }
  }
  return nullptr;
}

void KeptLines::Keep(const KeptLinesKey& key,
                     const std::vector<KeptLine>& lines) {
  if (key.length > kLongest) return;
  if (entries_.size() < kEntries) entries_.emplace_back();
  Entry& e = entries_[next_];
  next_ = (next_ + 1) % kEntries;
  e.text.assign(key.text, key.length);
  e.utf8 = key.utf8;
  e.hasLanguage = key.language != nullptr;
  e.language = key.language != nullptr ? key.language : "";
  e.wrapWidth = key.wrapWidth;
  e.glyphSet = key.glyphSet;
  e.tabStop = key.tabStop;
  e.tabular = key.tabular;
  e.lines = lines;
}

KeptLines& TheKeptLines() {
  static KeptLines kept;
  return kept;
}

}  // namespace wordblit::detail
