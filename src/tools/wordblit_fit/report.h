// What wordblit-fit prints on standard output.
//
// One line for each string that does not fit:
//   FILE:LINE: WHICH: L lines, P pages[; a line X pixels wide, wider than
//   the box][; a line Y pixels tall, taller than the box][; a word X pixels
//   wide, broken between characters: "WORD"]...[; the font lacks N
//   characters: U+XXXX ...][; SDL_ttf cannot draw N characters: U+XXXXX ...]
// where WHICH is, for a plain file, the string in quotes and, for a
// catalogue, [msgctxt "..." ]msgid "..." and the field checked (msgstr,
// msgstr[N], or msgid or msgid_plural marked untranslated), marked fuzzy
// where it is. Quoted texts are cut to their first kShownCharacters
// characters (then "..." follows the quote) and written with C's escapes.
// Each broken word has its clause; the missing characters are each given
// once, in the order they first come, the first kShownGlyphs of them (then
// " ..."). An allowed broken word or missing character is not mentioned.
// Then one summary line:
//   M strings checked: all fit in N pages of WxH pixels at PT pt
//   M strings checked: K do not fit in N pages of WxH pixels at PT pt
#ifndef WORDBLIT_TOOLS_WORDBLIT_FIT_REPORT_H
#define WORDBLIT_TOOLS_WORDBLIT_FIT_REPORT_H

#include <string>

#include "fit_check.h"
#include "options.h"
#include "strings_file.h"

namespace wordblit_fit {

const int kShownCharacters = 40;
const int kShownGlyphs = 10;

// `text` quoted with C's escapes, cut to kShownCharacters characters.
std::string Shown(const std::string& text);

// Which string it is (WHICH above).
std::string Describe(const FitString& string);

// The line naming a string that does not fit.
std::string MisfitLine(const std::string& file, const FitString& string,
                       const Fit& fit);

std::string SummaryLine(const Options& options, int checked, int misfits);

// The line --largest-size prints: the size found by a search from `from`
// pt down (0: none).
std::string LargestSizeLine(int found, int from, int pointSize);

}  // namespace wordblit_fit

#endif
