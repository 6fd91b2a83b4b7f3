/*
 * Works out the lines that Unicode wrapping should give, as offsets and texts. UnicodeBreaks turns
 * libunibreak's per-byte answers into break offsets; UnicodeRuleLines takes such offsets, cuts the
 * paragraph into segments and fills lines greedily. Widths are measured on the text as Drawn gives
 * it, while the lines returned hold the source characters, soft hyphens included.
 */
#include "support/unicode_rule.h"

#include <linebreak.h>

namespace {

const char kSoftHyphen[] = "\xC2\xAD";
const char kZeroWidthSpace[] = "\xE2\x80\x8B";

// The code point of the UTF-8 character `ch`.
unsigned CodePoint(const std::string& ch) {
  // Takes valid characters of one to three bytes: E3 81 81 gives 3 << 12 | 1 << 6 | 1, which is
  // 0x3041.
  const auto* p = reinterpret_cast<const unsigned char*>(ch.data());
  switch (ch.size()) {
    case 1: return p[0];
    case 2: return (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    default: return (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
  }
}

int DrawnWidth(TTF_Font* font, const std::string& line) {
  return Width(font, Drawn(line), true);
}

std::string TrimmedSpaces(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

bool IsSmallKana(unsigned ch) {
  static const unsigned kSmall[] = {
      0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087,
      0x308E, 0x3095, 0x3096, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
      0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FC};
  for (unsigned small : kSmall) {
    if (ch == small) return true;
  }
  return (ch >= 0x31F0 && ch <= 0x31FF) || (ch >= 0xFF67 && ch <= 0xFF70);
}

std::vector<std::size_t> UnicodeBreaks(const std::string& paragraph,
                                       const char* language) {
  std::vector<std::size_t> at;
  if (paragraph.empty()) return at;
  std::vector<char> breaks(paragraph.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(paragraph.data()),
                      paragraph.size(), language, breaks.data());
  const std::vector<std::string> chars = Characters(paragraph, true);
  std::size_t offset = 0;
  for (std::size_t k = 0; k + 1 < chars.size(); ++k) {
    offset += chars[k].size();
    // libunibreak puts a character's answer at its last byte. The loop stops before the last
    // character, so the paragraph's end is not listed: "a b" gives only 2.
    const char status = breaks[offset - 1];
    if (status != LINEBREAK_ALLOWBREAK && status != LINEBREAK_MUSTBREAK) {
      continue;
    }
    const bool afterSpace = chars[k] == " " || chars[k] == kZeroWidthSpace;
    if (IsSmallKana(CodePoint(chars[k + 1])) && !afterSpace) continue;
    at.push_back(offset);
  }
  return at;
}

std::string Drawn(const std::string& line) {
  std::string drawn;
  const std::vector<std::string> chars = Characters(line, true);
  for (std::size_t k = 0; k < chars.size(); ++k) {
    if (chars[k] == kZeroWidthSpace) continue;
    if (chars[k] == kSoftHyphen) {
      // Only the very last character counts as ending the line: "co", soft hyphen, "op" gives
      // "coop", but "co" and a soft hyphen give "co-".
      if (k + 1 == chars.size()) drawn += '-';
      continue;
    }
    drawn += chars[k];
  }
  return drawn;
}

std::vector<RuleLine> UnicodeRuleLines(TTF_Font* font,
                                       const std::string& paragraph,
                                       const std::vector<std::size_t>& breaks,
                                       int wrap) {
  std::string text = paragraph;
  for (;;) {
    // Removing one kind can uncover the other, so this repeats until the text ends in neither.
    if (!text.empty() && text.back() == ' ') {
      text.pop_back();
    } else if (text.size() >= 2 &&
               text.compare(text.size() - 2, 2, kSoftHyphen) == 0) {
      text.resize(text.size() - 2);
    } else {
      break;
    }
  }
  // Segments: from a place (or the start) to the spaces before the next.
  std::vector<std::size_t> starts, ends;
  std::size_t start = 0;
  std::vector<std::size_t> places = breaks;
  places.push_back(text.size());
  for (std::size_t place : places) {
    if (place > text.size()) break;
    std::size_t end = place;
    while (end > start && text[end - 1] == ' ') --end;
    // A segment of spaces alone is not stored and start stays put, so an indent joins the segment
    // after it.
    if (end == start) continue;
    starts.push_back(start);
    ends.push_back(end);
    start = place;
  }
  std::vector<RuleLine> lines;
  if (starts.empty()) return {{0, ""}};
  std::size_t lineStart = 0;
  for (std::size_t k = 0; k < starts.size();) {
    // Measures from the current lineStart, captured by reference, so the spaces between segments
    // on one line count towards its width.
    const auto fits = [&](std::size_t end) {
      return DrawnWidth(font, text.substr(lineStart, end - lineStart)) <= wrap;
    };
    if (fits(ends[k])) {
      while (k + 1 < starts.size() && fits(ends[k + 1])) ++k;
      lines.push_back({lineStart, TrimmedSpaces(text.substr(
                                      lineStart, ends[k] - lineStart))});
      ++k;
      if (k < starts.size()) lineStart = starts[k];
      continue;
    }
    // Too wide alone: as many characters as fit in turn, at least one.
    const std::vector<std::string> chars =
        Characters(text.substr(lineStart, ends[k] - lineStart), true);
    // The first character is taken unmeasured, so the loop advances even when wrap is narrower
    // than any glyph.
    std::size_t cut = lineStart + chars[0].size();
    for (std::size_t c = 1; c < chars.size() && fits(cut + chars[c].size());
         ++c) {
      cut += chars[c].size();
    }
    lines.push_back(
        {lineStart, TrimmedSpaces(text.substr(lineStart, cut - lineStart))});
    lineStart = cut;
    // Otherwise k stays and the rest is tried again, along with the segments after it: where two
    // characters fit, "abcde" gives "ab", "cd", then a line starting with "e".
    if (lineStart == ends[k]) {
      ++k;
      if (k < starts.size()) lineStart = starts[k];
    }
  }
  return lines;
}
