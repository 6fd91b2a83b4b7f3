#include "support/wrap_rule.h"

int Width(TTF_Font* font, const std::string& text, bool utf8) {
  int w = 0, h = 0;
  if (utf8) {
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
  } else {
    TTF_SizeText(font, text.c_str(), &w, &h);
  }
  return w;
}

std::vector<std::string> Characters(const std::string& word, bool utf8) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < word.size();) {
    std::size_t n = 1;
    if (utf8) {
      while (i + n < word.size() &&
             (static_cast<unsigned char>(word[i + n]) & 0xC0) == 0x80) {
        ++n;
      }
    }
    chars.push_back(word.substr(i, n));
    i += n;
  }
  return chars;
}

namespace {

// The width of a candidate line: its pieces between tabs measured by
// TTF_Size*, each after the first starting at the first tab stop (every four
// advances of a space) past the end of the one before.
int LineWidth(TTF_Font* font, const std::string& line, bool utf8) {
  int space = 0;
  TTF_GlyphMetrics(font, ' ', nullptr, nullptr, nullptr, nullptr, &space);
  const int stop = 4 * space;
  int x = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', from);
    const int reached = x + Width(font, line.substr(from, tab - from), utf8);
    if (tab == std::string::npos) return reached;
    x = (reached / stop + 1) * stop;
    from = tab + 1;
  }
}

std::string WithoutTrailingSpaces(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The lines of one paragraph, which begins at `at` in the text.
void WrapParagraph(TTF_Font* font, const std::string& paragraph, std::size_t at,
                   bool utf8, int wrap, std::vector<RuleLine>& lines) {
  // Words, each with the spaces before it and where it begins; leading
  // spaces go with the first.
  std::vector<std::string> gaps, words;
  std::vector<std::size_t> starts;
  std::size_t i = 0;
  while (i < paragraph.size() && paragraph[i] == ' ') ++i;
  const std::string leading = paragraph.substr(0, i);
  while (i < paragraph.size()) {
    std::string gap, word;
    while (i < paragraph.size() && paragraph[i] == ' ') gap += paragraph[i++];
    const std::size_t start = i;
    while (i < paragraph.size() && paragraph[i] != ' ') word += paragraph[i++];
    if (word.empty()) break;  // trailing spaces
    gaps.push_back(gap);
    words.push_back(word);
    starts.push_back(start);
  }
  if (words.empty()) {
    lines.push_back({at, ""});
    return;
  }
  words[0] = leading + words[0];
  starts[0] = 0;
  std::string line;
  std::size_t lineStart = 0;
  bool lineOpen = false;
  for (std::size_t k = 0; k < words.size();) {
    const std::string candidate =
        lineOpen ? line + gaps[k] + words[k] : words[k];
    if (LineWidth(font, candidate, utf8) <= wrap) {
      if (!lineOpen) lineStart = starts[k];
      line = candidate;
      lineOpen = true;
      ++k;
      continue;
    }
    if (lineOpen) {  // the word starts the next line
      lines.push_back({at + lineStart, WithoutTrailingSpaces(line)});
      lineOpen = false;
      continue;
    }
    // The word alone is too wide: as many characters as fit, at least one.
    const std::vector<std::string> chars = Characters(words[k], utf8);
    std::string piece = chars[0];
    std::size_t used = 1;
    while (used < chars.size() &&
           LineWidth(font, piece + chars[used], utf8) <= wrap) {
      piece += chars[used++];
    }
    lines.push_back({at + starts[k], WithoutTrailingSpaces(piece)});
    words[k] = words[k].substr(piece.size());
    starts[k] += piece.size();
    if (words[k].empty()) ++k;
  }
  if (lineOpen) lines.push_back({at + lineStart, WithoutTrailingSpaces(line)});
}

}  // namespace

std::vector<RuleLine> RuleLines(TTF_Font* font, const std::string& text,
                                bool utf8, int wrap) {
  std::vector<RuleLine> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n", start);
    std::string paragraph = text.substr(
        start, end == std::string::npos ? std::string::npos : end - start);
    paragraph = paragraph.substr(0, paragraph.find('\0'));
    if (wrap == 0) {
      lines.push_back({start, paragraph});
    } else {
      WrapParagraph(font, paragraph, start, utf8, wrap, lines);
    }
    if (end == std::string::npos) break;
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::vector<std::string> ExpectedLines(TTF_Font* font, const std::string& text,
                                       bool utf8, int wrap) {
  std::vector<std::string> texts;
  for (const RuleLine& line : RuleLines(font, text, utf8, wrap)) {
    texts.push_back(line.text);
  }
  return texts;
}
