// The text boxes' rule for where lines break, written plainly and slowly
// (every candidate line measured with bare SDL_ttf calls): the tests'
// independent reference.
#ifndef WORDBLIT_TESTS_WRAP_RULE_H
#define WORDBLIT_TESTS_WRAP_RULE_H

#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <vector>

// What TTF_SizeText (or, with utf8, TTF_SizeUTF8) measures of `text`.
int Width(TTF_Font* font, const std::string& text, bool utf8);

// The characters of a text: bytes, or whole UTF-8 sequences.
std::vector<std::string> Characters(const std::string& word, bool utf8);

// A line the rule gives: where its characters begin in the text, and them.
struct RuleLine {
  std::size_t first;
  std::string text;
};

// The lines of `text`: paragraphs at "\n", "\r\n" and a lone "\r", each cut
// at its first NUL, wrapped when wrap > 0 (breaks at runs of spaces only,
// dropped there and at a line's end; a word too wide alone broken between
// characters, at least one a line). A tab moves the text after it to the
// next tab stop, every four advances of a space, past the end of the text
// before it.
std::vector<RuleLine> RuleLines(TTF_Font* font, const std::string& text,
                                bool utf8, int wrap);

// The same, the lines' texts only.
std::vector<std::string> ExpectedLines(TTF_Font* font, const std::string& text,
                                       bool utf8, int wrap);

#endif
