/*
 * Remembers the lines of recently wrapped paragraphs, so that the same text under the same
 * settings need not be wrapped again. Keep stores a paragraph's lines with offsets from its start,
 * Find looks them up by the whole key, and AddKeptLines replays them into another set wherever the
 * paragraph now stands. One shared store serves these calls.
 */
#include "text/lines/kept_lines.h"

#include <cstring>

namespace wordblit::detail {
namespace {

// A null language and an empty one are different keys, though both are stored as an empty string;
// the flag tells them apart.
bool SameLanguage(const char* language, bool hasLanguage,
                  const std::string& kept) {
  if ((language != nullptr) != hasLanguage) return false;
  return language == nullptr || kept == language;
}

}  // namespace

const std::vector<KeptLine>* KeptLines::Find(const KeptLinesKey& key) const {
  for (const Entry& e : entries_) {
    // Equal lengths are checked first, so memcmp stays inside both texts. The result points into
    // the entry, which a later Keep may overwrite.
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

void KeptLines::Keep(const KeptLinesKey& key, const LineSet& from,
                     std::size_t firstLine, std::size_t begin) {
  if (key.length > kLongest) return;
  // While the store grows, next_ must be the index of the entry just added; once full, it wraps
  // round and the oldest entry is reused.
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
  e.lines.clear();
  // Takes every line from firstLine to the end, so call this before another paragraph's lines are
  // added.
  for (std::size_t i = firstLine; i < from.lines.size(); ++i) {
    const LineSet::Line& line = from.lines[i];
    // A line at 112 in a paragraph beginning at 100 is kept as 12.
    e.lines.push_back(
        {line.source - begin, line.length, line.width, line.height});
  }
}

KeptLines& TheKeptLines() {
  static KeptLines kept;
  return kept;
}

void ForgetKeptLines() {
  TheKeptLines().Clear();
  BreakOpportunities::ForgetKept();
}

// On a miss, neither `out` nor *left is touched.
bool AddKeptLines(const KeptLinesKey& key, const std::string& text,
                  std::size_t begin, std::size_t enough, LineSet& out,
                  bool* left) {
  const std::vector<KeptLine>* kept = TheKeptLines().Find(key);
  if (kept == nullptr) return false;
  // With `enough` 3, two lines already in `out` and four kept, one is added and *left becomes
  // true.
  std::size_t k = 0;
  for (; k < kept->size() && (enough == 0 || out.lines.size() < enough); ++k) {
    const KeptLine& line = (*kept)[k];
    // Taken before the append, so it is where the line begins; the closing zero byte is not
    // counted in its length.
    const std::size_t offset = out.text.size();
    out.text.append(text, begin + line.offset, line.length);
    out.text.push_back('\0');
    out.AddLine(offset, line.length, begin + line.offset, line.width,
                line.height);
  }
  *left = k < kept->size();
  return true;
}

}  // namespace wordblit::detail
