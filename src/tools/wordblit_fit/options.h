// wordblit-fit's command line.
#ifndef WORDBLIT_TOOLS_WORDBLIT_FIT_OPTIONS_H
#define WORDBLIT_TOOLS_WORDBLIT_FIT_OPTIONS_H

#include <string>

namespace wordblit_fit {

// The box every string must fit in, and how the strings are laid out.
struct FitBox {
  int width = 0, height = 0;  // pixels: the wrap width and a page's height
  int lineSpacing = 0;        // extra pixels between lines
  int pages = 1;              // the most pages a string may take
  int maxLines = 0;           // the most lines a string may take, 0: any
  bool breakUnicode = false;  // lines broken by Unicode's rule
};

// What a string may have and still fit.
struct Allowances {
  bool missingGlyphs = false;  // characters the font or SDL_ttf cannot draw
  bool brokenWords = false;    // words broken between characters
};

struct Options {
  std::string font;   // the TrueType file
  int pointSize = 0;  // 1 to kMaxPointSize
  FitBox box;
  bool largestSize = false;
  Allowances allow;
  std::string strings;  // the strings file
};

// The largest --size; the search for the largest fitting size starts at 4
// times --size.
const int kMaxPointSize = 1000;
// --spacing runs from -kMaxSpacing to kMaxSpacing.
const int kMaxSpacing = 10000;

enum class Parsed { kRun, kHelp, kBad };

// Reads argv into *options. kBad comes with a one-line reason in *error.
Parsed ParseOptions(int argc, char** argv, Options* options,
                    std::string* error);

// The text --help prints.
const char* UsageText();

}  // namespace wordblit_fit

#endif
