/*
 * Turns argv into an Options in one pass, then checks that the result is complete. Each argument
 * is an operand, a flag whose bool is set through a pointer, or a name whose value goes through
 * SetOption to a range-checked parser. Options are written as they are read, so a repeated option
 * keeps its last value, and after kBad the struct may be partly filled. The checks for missing
 * options and for a single strings file have to wait until the pass is over, since options and
 * operands may come in any order.
 */
#include "options.h"

#include <climits>
#include <vector>

namespace wordblit_fit {

namespace {

// A whole number in decimal, optionally negative, from `low` to `high`.
bool ParseNumber(const std::string& text, int low, int high, int* value) {
  // The sign is skipped only when something follows it, so a lone "-" reaches the digit test and
  // is refused.
  size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
  // Refuses empty text, and caps the digits at ten so that n cannot overflow before the range
  // test. INT_MAX has ten digits itself; leading zeros count too, so 00000000012 is refused.
  if (i == text.size() || text.size() - i > 10) return false;
  long long n = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  if (text[0] == '-') n = -n;
  if (n < low || n > high) return false;
  *value = static_cast<int>(n);
  return true;
}

// "WxH", both whole numbers from 1.
bool ParseBox(const std::string& text, FitBox* box) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // The split is at the first x, so 640x480x2 leaves "480x2" for the height, which fails on its
  // second x. An empty side, as in "640x", fails as well.
  return ParseNumber(text.substr(0, x), 1, INT_MAX, &box->width) &&
         ParseNumber(text.substr(x + 1), 1, INT_MAX, &box->height);
}

// Stores the value of option `name` in *options; false with the reason.
bool SetOption(const std::string& name, const std::string& value,
               Options* options, std::string* error) {
  bool good = true;
  std::string expected;
  if (name == "--font") {
    options->font = value;
    good = !value.empty();
    expected = "a font file";
  } else if (name == "--size") {
    good = ParseNumber(value, 1, kMaxPointSize, &options->pointSize);
    expected = "a point size from 1 to " + std::to_string(kMaxPointSize);
  } else if (name == "--box") {
    good = ParseBox(value, &options->box);
    expected = "WxH, a width and a height in pixels from 1";
  } else if (name == "--spacing") {
    good = ParseNumber(value, -kMaxSpacing, kMaxSpacing,
                       &options->box.lineSpacing);
    expected = "a number of pixels from " + std::to_string(-kMaxSpacing) +
               " to " + std::to_string(kMaxSpacing);
  } else if (name == "--max-lines") {
    good = ParseNumber(value, 1, INT_MAX, &options->box.maxLines);
    expected = "a number of lines from 1";
  } else {
    // Reached for --pages, the one name left of those TakesValue accepts. A name added there
    // without a branch here would set the page count.
    good = ParseNumber(value, 1, INT_MAX, &options->box.pages);
    expected = "a number of pages from 1";
  }
  if (!good) *error = name + " \"" + value + "\": expected " + expected;
  return good;
}

bool TakesValue(const std::string& name) {
  return name == "--font" || name == "--size" || name == "--box" ||
         name == "--spacing" || name == "--pages" || name == "--max-lines";
}

// The setting of an option without a value, or null when `name` is none.
bool* Flag(const std::string& name, Options* options) {
  if (name == "--largest-size") return &options->largestSize;
  if (name == "--allow-missing-glyphs") return &options->allow.missingGlyphs;
  if (name == "--allow-broken-words") return &options->allow.brokenWords;
  if (name == "--break-unicode") return &options->box.breakUnicode;
  return nullptr;
}

// The first of the options every run needs that is missing, or null.
const char* MissingOption(const Options& options) {
  if (options.font.empty()) return "--font";
  // Zero can stand for "not given" here and for the width below, because the parsers accept these
  // values only from 1.
  if (options.pointSize == 0) return "--size";
  if (options.box.width == 0) return "--box";
  return nullptr;
}

}  // namespace

const char* UsageText() {
  return "usage: wordblit-fit --font FILE --size PT --box WxH [--spacing N]\n"
         "                    [--pages N] [--max-lines N] [--break-unicode]\n"
         "                    [--largest-size]\n"
         "                    [--allow-missing-glyphs] [--allow-broken-words]\n"
         "                    STRINGS\n"
         "\n"
         "Lays out each string of STRINGS in FILE at PT points, wrapped at W\n"
         "pixels with N extra pixels between lines (--spacing, default 0),\n"
         "and names every string that takes more than N pages of H pixels\n"
         "(--pages, default 1) or more than N lines (--max-lines), has a line\n"
         "wider than W, has a word broken between characters because it\n"
         "alone is wider than W, or has\n"
         "characters that FILE lacks or that SDL_ttf cannot draw (above\n"
         "U+FFFF).\n"
         "\n"
         "STRINGS is a gettext catalogue when its name ends in .po or .pot\n"
         "(its msgstr entries; an untranslated entry's msgid), read in the\n"
         "charset its header declares (UTF-8 when none), and otherwise holds\n"
         "one UTF-8 string a line, with \\n for a line break, \\t for a tab\n"
         "and \\\\ for a backslash. UTF-16, UTF-32 and text not valid in its\n"
         "charset are refused.\n"
         "\n"
         "  --break-unicode         break lines where Unicode's line breaking\n"
         "                          allows (WB_BREAK_UNICODE), not only at\n"
         "                          spaces\n"
         "  --largest-size          also print the largest point size, from\n"
         "                          4 x PT down, at which every string fits\n"
         "  --allow-missing-glyphs  let a string have characters that are not\n"
         "                          drawn as themselves\n"
         "  --allow-broken-words    let a string have words broken between\n"
         "                          characters\n"
         "  --help                  print this and exit\n"
         "\n"
         "Exit status: 0 when every string fits, 1 when some do not, 2 on\n"
         "bad input.\n";
}

Parsed ParseOptions(int argc, char** argv, Options* options,
                    std::string* error) {
  std::vector<std::string> operands;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A lone "-" is an operand, being shorter than two characters. After "--" everything is, so a
    // strings file whose name starts with a dash can be given.
    if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
      continue;
    }
    // Returns at once, so later arguments are not looked at and no required option is asked for; a
    // bad argument before it still gives kBad.
    if (arg == "--help") return Parsed::kHelp;
    // The whole argument is compared, so a flag written with a value, such as --largest-size=1,
    // matches nothing here and ends as an unknown option.
    if (bool* flag = Flag(arg, options)) {
      *flag = true;
      continue;
    }
    // Without an equals sign find gives npos, and substr then takes the whole argument as the
    // name.
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (!TakesValue(name)) {
      *error = "unknown option " + arg;
      return Parsed::kBad;
    }
    std::string value;
    if (equals != std::string::npos) {
      // Only the first equals sign divides: --font=a=b.ttf gives the value "a=b.ttf".
      value = arg.substr(equals + 1);
    } else if (i + 1 < argc) {
      // The next argument is taken whatever it looks like, which is what lets "--spacing -3" pass
      // a negative number. Moving i on keeps the loop from reading the value again as an option.
      value = argv[++i];
    } else {
      *error = name + " needs a value";
      return Parsed::kBad;
    }
    if (!SetOption(name, value, options, error)) return Parsed::kBad;
  }
  if (const char* missing = MissingOption(*options)) {
    *error = std::string("missing ") + missing;
    return Parsed::kBad;
  }
  if (operands.size() != 1) {
    *error = operands.empty() ? "missing the strings file"
                              : "more than one strings file";
    return Parsed::kBad;
  }
  options->strings = operands[0];
  return Parsed::kRun;
}

}  // namespace wordblit_fit
