/*
 * Builds repeatable benchmark text from a fixed table of sentences, by whole lines or word by
 * word, starting again at the first sentence after the last.
 */
#include "sample_text.h"

#include <algorithm>

namespace {

const char* const kSentences[] = {
    "An Arial 12 blit, transparent background,",
    "multiline...line.",
    "The quick brown fox jumps over the lazy dog.",
    "Sphinx of black quartz, judge my vow!",
    "Pack my box with five dozen liquor jugs; then 0123456789.",
    "Short line",
};
constexpr int kSentenceCount = sizeof kSentences / sizeof kSentences[0];

}  // namespace

std::string SampleText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    if (i > 0) text += '\n';
    text += kSentences[i % kSentenceCount];
  }
  return text;
}

std::string SampleParagraph(int words) {
  std::string text;
  int added = 0;
  for (int s = 0; added < words; s = (s + 1) % kSentenceCount) {
    for (const char* p = kSentences[s]; *p != '\0' && added < words;) {
      const char* end = p;
      while (*end != '\0' && *end != ' ') ++end;
      if (added > 0) text += ' ';
      text.append(p, end);
      ++added;
      // Skips a single space, so two in a row would count an empty word.
      p = *end == ' ' ? end + 1 : end;
    }
  }
  return text;
}

// For 10 lines, 350 / 6 - 3 gives 55 words; 1 line gives 2, raised to 5.
int ParagraphWords(int lines) { return std::max(5, lines * 35 / 6 - 3); }
