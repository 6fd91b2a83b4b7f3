// The lines of the last paragraphs wrapped by Unicode's rule, kept for the
// whole program, so that a paragraph laid out again with the same glyphs
// and width, as a box drawn every frame is, is neither broken nor measured
// anew. Internal to src/text/lines; not installed.
#ifndef WORDBLIT_TEXT_LINES_KEPT_LINES_H
#define WORDBLIT_TEXT_LINES_KEPT_LINES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "text/lines/line_set.h"

namespace wordblit::detail {

// One line of a paragraph: its bytes from the paragraph's start, without
// the spaces dropped at its end, and its size as measured.
struct KeptLine {
  std::size_t offset, length;
  int width, height;
};

// What a paragraph's lines follow from: its bytes (sanitised when UTF-8),
// the language its breaks were found for (or null), the wrap width, and the
// glyph set (by serial) with the measurer's settings its lines were
// measured with.
struct KeptLinesKey {
  const char* text;
  std::size_t length;
  bool utf8;
  const char* language;
  int wrapWidth;
  std::uint64_t glyphSet;
  int tabStop;
  bool tabular;
};

// The lines of the last paragraphs kept (up to a few kilobytes each), the
// oldest replaced first; single-threaded, as SDL 1.2 is.
class KeptLines {
 public:
  // The lines kept for the paragraph, or null; valid until the next Keep.
  const std::vector<KeptLine>* Find(const KeptLinesKey& key) const;
  // Keeps the lines of `from` from firstLine on, all the lines of the
  // paragraph, which began at `begin` in the text laid out (nothing when it
  // is too long to keep).
  void Keep(const KeptLinesKey& key, const LineSet& from, std::size_t firstLine,
            std::size_t begin);
  // Frees every paragraph kept.
  void Clear() {
    entries_ = std::vector<Entry>();
    next_ = 0;
  }

 private:
  static constexpr std::size_t kEntries = 16;
  static constexpr std::size_t kLongest = 4096;
  struct Entry {
    std::string text, language;
    bool utf8 = false, hasLanguage = false, tabular = false;
    int wrapWidth = 0, tabStop = 0;
    std::uint64_t glyphSet = 0;
    std::vector<KeptLine> lines;
  };
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
};

// The program's one table.
KeptLines& TheKeptLines();

// Frees the lines and the break opportunities kept for the program.
void ForgetKeptLines();

// Adds to `out` the lines kept for the paragraph of `key`, which lies at
// `begin` in `text`, while `out` has fewer than `enough` lines (0: any
// number); false when none are kept. *left says whether some were not
// added.
bool AddKeptLines(const KeptLinesKey& key, const std::string& text,
                  std::size_t begin, std::size_t enough, LineSet& out,
                  bool* left);

}  // namespace wordblit::detail

#endif
