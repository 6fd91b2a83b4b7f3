// Unicode's line breaking as the tests expect it (WB_BREAK_UNICODE), written
// plainly and slowly from libunibreak's answers and bare SDL_ttf
// measurements: the tests' independent reference.
#ifndef WORDBLIT_TESTS_SUPPORT_UNICODE_RULE_H
#define WORDBLIT_TESTS_SUPPORT_UNICODE_RULE_H

#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/wrap_rule.h"

// The conditional Japanese starters the test texts use (UAX #14's class
// CJ: small kana and U+30FC, from Unicode's LineBreak.txt).
bool IsSmallKana(unsigned ch);

// The offsets of a UTF-8 paragraph (no line end inside) before which a
// line may break: libunibreak's set_linebreaks_utf8, called here, its
// mandatory breaks taken as allowed ones, and no break before a CJ
// character unless it follows a space or a zero-width space (UAX #14's
// strict reading, which takes CJ for a non-starter).
std::vector<std::size_t> UnicodeBreaks(const std::string& paragraph,
                                       const char* language = nullptr);

// A line as WB_BREAK_UNICODE draws it: soft hyphens and zero-width spaces
// left out, but a soft hyphen that ends it, which is a hyphen.
std::string Drawn(const std::string& line);

// The lines of one UTF-8 paragraph (no line end inside) wrapped at `wrap`
// by the greedy rule over `breaks`: the paragraph's trailing spaces and soft
// hyphens dropped; a line takes the places where it may break in turn while
// it stays, as drawn, no wider than `wrap` (TTF_SizeUTF8), each time up to
// the spaces before the place; what lies between two places, too wide
// alone, gives as many characters as fit in turn, at least one; a line's
// trailing spaces are dropped.
std::vector<RuleLine> UnicodeRuleLines(TTF_Font* font,
                                       const std::string& paragraph,
                                       const std::vector<std::size_t>& breaks,
                                       int wrap);

#endif
