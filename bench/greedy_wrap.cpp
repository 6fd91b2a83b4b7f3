/*
 * Builds lines by adding one word at a time and measuring the whole candidate line again with
 * SDL_ttf.
 */
#include "greedy_wrap.h"

namespace {

// The width of `line`, or a width past any wrap when SDL_ttf fails.
int Width(TTF_Font* font, const std::string& line) {
  int w = 0;
  // A failed measurement counts as too wide: it ends a line being joined, and for a lone word
  // gives the empty result.
  if (TTF_SizeText(font, line.c_str(), &w, nullptr) != 0) return 1 << 30;
  return w;
}

}  // namespace

std::vector<std::string> GreedyWrap(TTF_Font* font,
                                    const std::string& paragraph, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::string::size_type start = 0;
  while (start < paragraph.size()) {
    std::string::size_type end = paragraph.find(' ', start);
    if (end == std::string::npos) end = paragraph.size();
    const std::string word = paragraph.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && Width(font, line + ' ' + word) <= width) {
      line += ' ' + word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    // Lines already gathered are dropped too.
    if (Width(font, word) > width) return {};
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
