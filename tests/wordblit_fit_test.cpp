// wordblit-fit as its users run it: with SDL_VIDEODRIVER and DISPLAY unset,
// on a plain file or a .po file written into the build tree, checking its
// exit status, its standard output and its standard error.
//
// What a string takes is worked out here from bare SDL_ttf calls by the
// documented rule (text/wordblit_box.h, text/wordblit_layout.h), not with
// the library: paragraphs end at "\n"; words, separated by one space, are
// added while TTF_SizeUTF8 of the line stays within the width; a word too
// wide on its own is broken between characters, at least one a line; a
// page holds the most lines n >= 1 with (n - 1) * (line skip + spacing) +
// the last line's height <= its height. The texts are chosen so that this
// is the whole rule they need: no tabs where widths matter, no runs of
// spaces, no characters above U+FFFF where widths matter (the library
// measures U+FFFD in their place). What the tool checks besides, by
// docs/wordblit-fit.md: a word broken between characters, measured with
// TTF_SizeUTF8; a character TTF_GlyphIsProvided says the font lacks, and
// one above U+FFFF, each once in the order they come.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/unicode_rule.h"
#include "support/wrap_rule.h"

extern char** environ;

namespace {

using namespace std::string_literals;

const char kFont[] = WORDBLIT_TEST_FONT;

// ---------------------------------------------------------------------------
// Running the program.

struct Result {
  int status = -1;
  std::string out, err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The environment without a display or a video driver.
std::vector<char*> Headless() {
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 &&
        std::strncmp(*e, "DISPLAY=", 8) != 0 &&
        std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0)
      env.push_back(*e);
  }
  env.push_back(nullptr);
  return env;
}

// Runs wordblit-fit ARGS in `dir`, its output in dir/out and dir/err.
Result RunFit(const std::string& dir, const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(WORDBLIT_FIT_PROGRAM)};
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> env = Headless();
  const std::string out = dir + "/out", err = dir + "/err";
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0 || !freopen(out.c_str(), "w", stdout) ||
        !freopen(err.c_str(), "w", stderr))
      _exit(127);
    execve(argv[0], argv.data(), env.data());
    _exit(127);
  }
  Result result;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    result.status = WEXITSTATUS(status);
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  return result;
}

// A fresh directory for the running test.
std::string TestDir() {
  const testing::TestInfo* test =
      testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  std::replace(name.begin(), name.end(), '/', '_');
  const std::string dir = std::string(WORDBLIT_FIT_WORK) + "/" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// ---------------------------------------------------------------------------
// The documented rule, on bare SDL_ttf.

class Font {
 public:
  explicit Font(int points) : font_(TTF_OpenFont(kFont, points)) {}
  ~Font() { TTF_CloseFont(font_); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  bool ok() const { return font_ != nullptr; }

  int Width(const std::string& text) const { return Size(text).first; }
  int Height(const std::string& text) const { return Size(text).second; }
  int LineSkip() const { return TTF_FontLineSkip(font_); }
  bool Provides(char32_t c) const {
    return TTF_GlyphIsProvided(font_, static_cast<Uint16>(c)) != 0;
  }
  // The height of a page that holds `lines` lines.
  int PageHeight(int lines, int spacing) const {
    return (lines - 1) * (LineSkip() + spacing) + TTF_FontHeight(font_);
  }

 private:
  std::pair<int, int> Size(const std::string& text) const {
    int w = 0, h = 0;
    TTF_SizeUTF8(font_, text.c_str(), &w, &h);
    return {w, h};
  }
  TTF_Font* font_;
};

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == at) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

size_t CharacterLength(const std::string& text, size_t at) {
  size_t n = 1;
  while (at + n < text.size() && (text[at + n] & 0xC0) == 0x80) ++n;
  return n;
}

// Breaks off the start of a word too wide for the line: the most
// characters that fit, at least one.
std::string Head(const Font& font, const std::string& word, int width) {
  size_t n = CharacterLength(word, 0);
  while (n < word.size()) {
    const size_t next = n + CharacterLength(word, n);
    if (font.Width(word.substr(0, next)) > width) break;
    n = next;
  }
  return word.substr(0, n);
}

// The lines of `text`, and in *broken the words broken between characters.
std::vector<std::string> Wrap(const Font& font, const std::string& text,
                              int width, std::vector<std::string>* broken) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  for (const std::string& paragraph : Split(text, '\n')) {
    std::string line;
    bool started = false;
    for (std::string word : Split(paragraph, ' ')) {
      if (started && font.Width(line + " " + word) <= width) {
        line += " " + word;
        continue;
      }
      if (started) lines.push_back(line);
      if (font.Width(word) > width && word.size() > CharacterLength(word, 0))
        broken->push_back(word);
      while (font.Width(word) > width &&
             word.size() > CharacterLength(word, 0)) {
        const std::string head = Head(font, word, width);
        lines.push_back(head);
        word.erase(0, head.size());
      }
      line = word;
      started = true;
    }
    lines.push_back(line);
  }
  return lines;
}

struct Box {
  int width = 0, height = 0, spacing = 0, pages = 1;
};

// What a string may have and still fit, by the tool's options.
struct Allowed {
  bool missingGlyphs = false, brokenWords = false;
};

Allowed AllowedBy(const std::string& options) {
  Allowed allowed;
  allowed.missingGlyphs =
      options.find("--allow-missing-glyphs") != std::string::npos;
  allowed.brokenWords =
      options.find("--allow-broken-words") != std::string::npos;
  return allowed;
}

struct Expected {
  int lines = 0, pages = 0, widest = 0, tallest = 0;
  bool wide = false, tall = false;
  std::vector<std::string> broken;  // the words broken, unless allowed
  std::vector<char32_t> notInFont, beyondSdlTtf;  // looked up apart
  bool fits() const {
    return !wide && !tall && broken.empty() && notInFont.empty() &&
           beyondSdlTtf.empty();
  }
};

char32_t CodePoint(const std::string& text, size_t at, size_t length) {
  static const unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(text[at]) & kLeadBits[length];
  for (size_t k = 1; k < length; ++k)
    c = c << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  return c;
}

void AddOnce(char32_t c, std::vector<char32_t>* characters) {
  if (std::find(characters->begin(), characters->end(), c) == characters->end())
    characters->push_back(c);
}

// The characters of `text` (no carriage returns or NULs here; a tab and
// "\n" are no glyphs) that the font lacks, and those above U+FFFF.
void ExpectGlyphs(const Font& font, const std::string& text,
                  const Allowed& allowed, Expected* e) {
  if (allowed.missingGlyphs) return;
  for (size_t at = 0; at < text.size(); at += CharacterLength(text, at)) {
    const char32_t c = CodePoint(text, at, CharacterLength(text, at));
    if (c == '\n' || c == '\t') continue;
    if (c > 0xFFFF) {
      AddOnce(c, &e->beyondSdlTtf);
    } else if (!font.Provides(c)) {
      AddOnce(c, &e->notInFont);
    }
  }
}

Expected Expect(const Font& font, const std::string& text, const Box& box,
                const Allowed& allowed) {
  Expected e;
  const std::vector<std::string> lines = Wrap(font, text, box.width, &e.broken);
  if (allowed.brokenWords) e.broken.clear();
  e.lines = static_cast<int>(lines.size());
  int onPage = 0;
  for (const std::string& line : lines) {
    const int w = font.Width(line), h = font.Height(line);
    e.widest = std::max(e.widest, w);
    e.tallest = std::max(e.tallest, h);
    // Only a line of one character can be wider than the box.
    e.wide |= w > box.width && line.size() == CharacterLength(line, 0);
    e.tall |= h > box.height;
    if (onPage == 0 ||
        onPage * (font.LineSkip() + box.spacing) + h > box.height) {
      ++e.pages;
      onPage = 0;
    }
    ++onPage;
  }
  return e;
}

bool Fits(const Expected& e, const Box& box) {
  return e.fits() && e.pages <= box.pages;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// ---------------------------------------------------------------------------
// Reports: the strings a file holds, the ones that do not fit, the summary
// and the largest size.

// A string the program checks: its line, how the report names it, and its
// text as drawn.
struct Checked {
  int line;
  const char* which;
  const char* text;
};

// The box of a case: as wide as `widthOf` at `points` (null: 1 pixel) and
// as tall as `pageLines` lines (0: 1 pixel), with the line spacing and the
// pages a string may take.
struct Layout {
  int points;
  const char* widthOf;
  int pageLines, spacing, pages;
};

Layout At(int points, const char* widthOf, int pageLines, int spacing = 0,
          int pages = 1) {
  return Layout{points, widthOf, pageLines, spacing, pages};
}

std::vector<Checked> Strings(std::initializer_list<Checked> strings) {
  return strings;
}

// What a case is about: whether some strings do not fit at its size, and
// whether --largest-size is asked for.
enum Outcome { kAllFit, kSomeDoNotFit };
const bool kAlsoLargestSize = true, kAtSizeOnly = false;

struct ReportCase {
  const char* name;
  const char* file;  // its name decides its format
  const char* content;
  Layout layout;
  Outcome outcome;
  bool largestSize;
  std::vector<Checked> strings;  // every string checked, in order
  const char* options = "";      // more options, split at spaces
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// A page of about 20 lines, for the cases about widths.
const int kTall = 20;

const char kCatalogue[] =
    "# A translation.\n"                                            // 1
    "msgid \"\"\n"                                                  // 2
    "msgstr \"\"\n"                                                 // 3
    "\"Project-Id-Version: test\\n\"\n"                             // 4
    "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n"            // 5
    "\n"                                                            // 6
    "#: main.c:10\n"                                                // 7
    "msgid \"Open\"\n"                                              // 8
    "msgstr \"Ouvrir\"\n"                                           // 9
    "\n"                                                            // 10
    "#, fuzzy, c-format\n"                                          // 11
    "msgid \"S\\141v\\x65\\tall\"\n"                                // 12
    "msgstr \"one two three \"\n"                                   // 13
    "\"four\"\n"                                                    // 14
    "\n"                                                            // 15
    "msgctxt \"menu\"\n"                                            // 16
    "msgid \"%d file\"\n"                                           // 17
    "msgid_plural \"%d files\"\n"                                   // 18
    "msgstr[0] \"un\"\n"                                            // 19
    "msgstr[1] \"deux\\n\"\n"                                       // 20
    "\"z \\\"q\\\" \\\\\"\n"                                        // 21
    "\n"                                                            // 22
    "msgid \"one two three four five six seven eight nine ten\"\n"  // 23
    "msgstr \"\"\n"                                                 // 24
    "\n"                                                            // 25
    "msgid \"a\"\n"                                                 // 26
    "msgid_plural \"b c d e f g h i j k l m n o p q r\"\n"          // 27
    "msgstr[0] \"\"\n"                                              // 28
    "msgstr[1] \"\"\n"                                              // 29
    "\n"                                                            // 30
    "#~ msgid \"old\"\n"                                            // 31
    "#~ msgstr \"one two three four five six\"\n";                  // 32

const ReportCase kReportCases[] = {
    {"PlainAllFit", "strings.txt", "OK\nCancel\n", At(16, "Cancel", 1), kAllFit,
     kAtSizeOnly, Strings({{1, "\"OK\"", "OK"}, {2, "\"Cancel\"", "Cancel"}})},
    // A byte-order mark, an empty line, a CRLF line (a carriage return left
    // in would end a paragraph) and the three escapes.
    {"PlainSomeDoNotFit", "strings.txt",
     "\xEF\xBB\xBFone two three four five six\n"
     "OK\n"
     "\n"
     "one\\ntwo\\nthree\n"
     "crlf\r\n"
     "a\\\\b\\nc\n"
     "tab\\tx\\ny",
     At(16, "one two three", 1), kSomeDoNotFit, kAtSizeOnly,
     Strings(
         {{1, "\"one two three four five six\"", "one two three four five six"},
          {2, "\"OK\"", "OK"},
          {4, "\"one\\ntwo\\nthree\"", "one\ntwo\nthree"},
          {5, "\"crlf\"", "crlf"},
          {6, "\"a\\\\b\\nc\"", "a\\b\nc"},
          {7, "\"tab\\tx\\ny\"", "tab\tx\ny"}})},
    // Cut after 40 characters, not bytes.
    {"PlainLongStringIsShortened", "strings.txt",
     "été été été été été été été été été été été\n", At(12, "été été", 2),
     kSomeDoNotFit, kAtSizeOnly,
     Strings({{1, "\"été été été été été été été été été été \"...",
               "été été été été été été été été été été été"}})},
    // Five lines need three pages of two, four lines two.
    {"PlainPagesAndSpacing", "strings.txt",
     "a\\nb\\nc\\nd\\ne\na\\nb\\nc\\nd\n", At(14, "abc", 2, 3, 2),
     kSomeDoNotFit, kAtSizeOnly,
     Strings({{1, "\"a\\nb\\nc\\nd\\ne\"", "a\nb\nc\nd\ne"},
              {2, "\"a\\nb\\nc\\nd\"", "a\nb\nc\nd"}})},
    // The box is as wide as an "i": a "W" is wider on a line of its own.
    {"PlainCharacterWiderThanTheBox", "strings.txt", "W\nii\nWiW\n",
     At(20, "i", kTall), kSomeDoNotFit, kAtSizeOnly,
     Strings({{1, "\"W\"", "W"}, {2, "\"ii\"", "ii"}, {3, "\"WiW\"", "WiW"}})},
    // The header, the obsolete entry: left out; the fuzzy entry checked and
    // marked; the plural forms each; the untranslated entries by their
    // msgid and msgid_plural.
    {"Catalogue", "fr.po", kCatalogue, At(16, "one two three", 1),
     kSomeDoNotFit, kAtSizeOnly,
     Strings({{9, "msgid \"Open\" msgstr", "Ouvrir"},
              {13, "msgid \"Save\\tall\" msgstr (fuzzy)", "one two three four"},
              {19, "msgctxt \"menu\" msgid \"%d file\" msgstr[0]", "un"},
              {20, "msgctxt \"menu\" msgid \"%d file\" msgstr[1]",
               "deux\nz \"q\" \\"},
              {23,
               "msgid \"one two three four five six seven eight \"... msgid "
               "(untranslated)",
               "one two three four five six seven eight nine ten"},
              {26, "msgid \"a\" msgid (untranslated)", "a"},
              {27, "msgid \"a\" msgid_plural (untranslated)",
               "b c d e f g h i j k l m n o p q r"}})},
    // \x000a is a line break, not a NUL (which would hide the rest).
    {"CatalogueHexEscapeTakesEveryDigit", "fr.po",
     "msgid \"x\"\nmsgstr \"one\\x000atwo\"\n", At(12, "one two", 1),
     kSomeDoNotFit, kAtSizeOnly,
     Strings({{2, "msgid \"x\" msgstr", "one\ntwo"}})},
    // The catalogue's charset, its escaped bytes included, converted: the
    // first string is exactly as wide as the box.
    {"CatalogueInIso88591", "fr.po",
     "msgid \"\"\nmsgstr \"\"\n"
     "\"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
     "msgid \"summer\"\nmsgstr \"\xE9t\xE9 \\351t\\351\"\n\n"
     "msgid \"caf\xE9\"\nmsgstr \"caf\xE9 cr\xE8me br\xFBl\xE9"
     "e\"\n",
     At(16, "été été", 1), kSomeDoNotFit, kAtSizeOnly,
     Strings({{6, "msgid \"summer\" msgstr", "été été"},
              {9, "msgid \"café\" msgstr", "café crème brûlée"}})},
    // The template's charset is UTF-8; its entries are untranslated.
    {"CatalogueTemplateCharset", "fr.pot",
     "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=CHARSET\\n\"\n\n"
     "msgid \"été été\"\nmsgstr \"\"\n",
     At(16, "été", 1), kSomeDoNotFit, kAtSizeOnly,
     Strings({{4, "msgid \"été été\" msgid (untranslated)", "été été"}})},
    {"CatalogueByItsExtensionInCapitals", "FR.PO",
     "msgid \"x\"\nmsgstr \"a\\nb\"\n", At(12, "a", 1), kSomeDoNotFit,
     kAtSizeOnly, Strings({{2, "msgid \"x\" msgstr", "a\nb"}})},
    // Thirty Japanese characters the test font lacks (the box is as wide as
    // they are drawn), and a character SDL_ttf 2.0 cannot draw.
    {"MissingGlyphs", "strings.txt",
     "日本語の文字はこのフォントにありませんので箱の形で描かれます\n"
     "OK\nOK 😀\n",
     At(12, "日本語の文字はこのフォントにありませんので箱の形で描かれます", 1),
     kSomeDoNotFit, kAtSizeOnly,
     Strings(
         {{1,
           "\"日本語の文字はこのフォントにありませんので箱の形で描かれます\"",
           "日本語の文字はこのフォントにありませんので箱の形で描かれます"},
          {2, "\"OK\"", "OK"},
          {3, "\"OK 😀\"", "OK 😀"}})},
    {"MissingGlyphsAllowed", "strings.txt", "日本語\nOK 😀\n",
     At(12, "日本語日本語", 1), kAllFit, kAtSizeOnly,
     Strings({{1, "\"日本語\"", "日本語"}, {2, "\"OK 😀\"", "OK 😀"}}),
     "--allow-missing-glyphs"},
    // A word wider than the box, broken between characters though its two
    // lines fit the page; a catalogue's.
    {"BrokenWord", "de.po",
     "msgid \"captain\"\nmsgstr "
     "\"Donaudampfschifffahrtsgesellschaftskapitän\"\n"
     "\nmsgid \"steamer\"\nmsgstr \"Kapitän Dampfer\"\n",
     At(16, "Donaudampfschifffahrtsgesellsch", 2), kSomeDoNotFit, kAtSizeOnly,
     Strings({{2, "msgid \"captain\" msgstr",
               "Donaudampfschifffahrtsgesellschaftskapitän"},
              {5, "msgid \"steamer\" msgstr", "Kapitän Dampfer"}})},
    {"BrokenWordAllowed", "strings.txt",
     "Donaudampfschifffahrtsgesellschaftskapitän\n",
     At(16, "Donaudampfschifffahrtsgesellsch", 2), kAllFit, kAtSizeOnly,
     Strings({{1, "\"Donaudampfschifffahrtsgesellschaftskapitän\"",
               "Donaudampfschifffahrtsgesellschaftskapitän"}}),
     "--allow-broken-words"},
    // --largest-size: the largest size at which an "M" fits, a paragraph
    // fits one page of two lines, the top of the search, and no size (a
    // box of 1 x 1 pixel holds no line).
    {"LargestSizeOfACharacter", "strings.txt", "M\nx\n", At(10, "MM", 60),
     kAllFit, kAlsoLargestSize,
     Strings({{1, "\"M\"", "M"}, {2, "\"x\"", "x"}})},
    {"LargestSizeOfAParagraph", "strings.txt", "one two three four five six\n",
     At(14, "three four", 2), kSomeDoNotFit, kAlsoLargestSize,
     Strings({{1, "\"one two three four five six\"",
               "one two three four five six"}})},
    {"LargestSizeAtTheTop", "strings.txt", "OK\n", At(9, "OK OK OK OK OK", 8),
     kAllFit, kAlsoLargestSize, Strings({{1, "\"OK\"", "OK"}})},
    {"LargestSizeNone", "strings.txt", "W\n", At(3, nullptr, 0), kSomeDoNotFit,
     kAlsoLargestSize, Strings({{1, "\"W\"", "W"}})},
    // Allowed, a broken word leaves the pages to decide the size.
    {"LargestSizeAllowingBrokenWords", "strings.txt",
     "Donaudampfschiff Kapitän\n", At(12, "Kapitän", 6), kAllFit,
     kAlsoLargestSize,
     Strings({{1, "\"Donaudampfschiff Kapitän\"", "Donaudampfschiff Kapitän"}}),
     "--allow-broken-words"},
};

class ReportTest : public testing::TestWithParam<ReportCase> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

// A word in quotes, cut after 40 characters (the words here need no
// escapes).
std::string Quoted(const std::string& word) {
  size_t end = 0;
  for (int n = 0; n < 40 && end < word.size(); ++n)
    end += CharacterLength(word, end);
  return "\"" + word.substr(0, end) + "\"" + (end < word.size() ? "..." : "");
}

// "; WHO N characters: U+XXXX ...", the first ten of them.
std::string GlyphsClause(const char* who,
                         const std::vector<char32_t>& characters) {
  if (characters.empty()) return "";
  std::string clause =
      std::string("; ") + who + " " +
      Plural(static_cast<int>(characters.size()), "character", "characters") +
      ":";
  for (size_t i = 0; i < characters.size() && i <= 10; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, " U+%04X",
                  static_cast<unsigned>(characters[i]));
    clause += i < 10 ? code : " ...";
  }
  return clause;
}

std::string MisfitLine(const Font& font, const std::string& file,
                       const Checked& s, const Expected& e) {
  std::string line = file + ":" + std::to_string(s.line) + ": " + s.which +
                     ": " + Plural(e.lines, "line", "lines") + ", " +
                     Plural(e.pages, "page", "pages");
  if (e.wide) {
    line += "; a line " + std::to_string(e.widest) +
            " pixels wide, wider than the box";
  }
  if (e.tall) {
    line += "; a line " + std::to_string(e.tallest) +
            " pixels tall, taller than the box";
  }
  for (const std::string& word : e.broken) {
    line += "; a word " + std::to_string(font.Width(word)) +
            " pixels wide, broken between characters: " + Quoted(word);
  }
  line += GlyphsClause("the font lacks", e.notInFont);
  line += GlyphsClause("SDL_ttf cannot draw", e.beyondSdlTtf);
  return line + "\n";
}

// The largest size from `from` down at which every string fits, its
// glyphs not looked at; 0: none.
int LargestSize(const ReportCase& c, const Box& box, int from) {
  for (int points = from; points >= 1; --points) {
    Font font(points);
    EXPECT_TRUE(font.ok()) << points << " pt: " << TTF_GetError();
    bool all = true;
    for (const Checked& s : c.strings)
      all &= Fits(Expect(font, s.text, box, AllowedBy(c.options)), box);
    if (all) return points;
  }
  return 0;
}

std::string LargestSizeLine(int found, int from, int points) {
  if (found == 0) {
    return "no size from " + std::to_string(from) +
           " pt down to 1 pt fits every string\n";
  }
  std::string line =
      "largest size at which every string fits: " + std::to_string(found) +
      " pt";
  if (found == from) {
    line +=
        " or more (the search starts at 4 x " + std::to_string(points) + " pt)";
  }
  return line + "\n";
}

TEST_P(ReportTest, NamesTheStringsThatDoNotFit) {
  const ReportCase& c = GetParam();
  const std::string dir = TestDir();
  WriteFile(dir + "/" + c.file, c.content);
  const Layout& at = c.layout;
  const Font font(at.points);
  ASSERT_TRUE(font.ok()) << TTF_GetError();
  Box box;
  box.width = at.widthOf != nullptr ? font.Width(at.widthOf) : 1;
  box.height = at.pageLines > 0 ? font.PageHeight(at.pageLines, at.spacing) : 1;
  box.spacing = at.spacing;
  box.pages = at.pages;

  std::string expected;
  int misfits = 0;
  const Allowed allowed = AllowedBy(c.options);
  for (const Checked& s : c.strings) {
    Expected e = Expect(font, s.text, box, allowed);
    ExpectGlyphs(font, s.text, allowed, &e);
    if (Fits(e, box)) continue;
    ++misfits;
    expected += MisfitLine(font, c.file, s, e);
  }
  ASSERT_EQ(misfits > 0, c.outcome == kSomeDoNotFit)
      << "the case does not test what it is about";
  const int checked = static_cast<int>(c.strings.size());
  expected +=
      Plural(checked, "string", "strings") + " checked: " +
      (misfits == 0 ? std::string("all fit")
                    : std::to_string(misfits) +
                          (misfits == 1 ? " does not fit" : " do not fit")) +
      " in " + Plural(box.pages, "page", "pages") + " of " +
      std::to_string(box.width) + "x" + std::to_string(box.height) +
      " pixels at " + std::to_string(at.points) + " pt\n";
  std::vector<std::string> args{
      "--font",    kFont,
      "--size",    std::to_string(at.points),
      "--box",     std::to_string(box.width) + "x" + std::to_string(box.height),
      "--spacing", std::to_string(at.spacing),
      "--pages",   std::to_string(at.pages)};
  for (const std::string& option : Split(c.options, ' '))
    if (!option.empty()) args.push_back(option);
  if (c.largestSize) {
    args.push_back("--largest-size");
    const int from = 4 * at.points;
    expected += LargestSizeLine(LargestSize(c, box, from), from, at.points);
  }
  args.push_back(c.file);

  const Result result = RunFit(dir, args);
  EXPECT_EQ(result.status, misfits > 0 ? 1 : 0);
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportTest, testing::ValuesIn(kReportCases),
                         [](const testing::TestParamInfo<ReportCase>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// --break-unicode and --max-lines: the lines a string takes by Unicode's
// rule (libunibreak's places and the greedy rule over them, from bare
// SDL_ttf: tests/support/unicode_rule) and the most lines allowed.

struct UnicodeCase {
  const char* name;
  const char* text;     // one string, one paragraph
  const char* widthOf;  // the box's width
  const char* options;  // split at spaces
  bool unicode;         // whether the options break by Unicode's rule
  int maxLines;         // 0: none asked for
};

const UnicodeCase kUnicodeCases[] = {
    {"HyphenatedWordsBreakAfterTheirHyphens", "state-of-the-art long-known",
     "state-of-the-", "--break-unicode", true, 0},
    {"TooManyLinesByUnicodesRule", "state-of-the-art long-known",
     "state-of-the-", "--break-unicode --max-lines 2", true, 2},
    {"AsManyLinesAsAllowed", "state-of-the-art long-known", "state-of-the-",
     "--break-unicode --max-lines 3", true, 3},
    {"SoftHyphensShowWhereTheyBreak",
     "Donau\xC2\xAD"
     "dampf\xC2\xAD"
     "schiff\xC2\xAD"
     "fahrt",
     "Donaudampf-", "--break-unicode --max-lines 1", true, 1},
    {"ParagraphsAreLinesWhateverTheRule", "one\\ntwo\\nthree", "one two",
     "--max-lines 2", false, 2},
};

class UnicodeFitTest : public testing::TestWithParam<UnicodeCase> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
};

void PrintTo(const UnicodeCase& c, std::ostream* os) { *os << c.name; }

// The lines the rule gives `text` (paragraphs at "\n", each wrapped).
int LinesByRule(TTF_Font* font, const std::string& text, int width,
                bool unicode) {
  int lines = 0;
  for (const std::string& paragraph : Split(text, '\n')) {
    if (!unicode) {
      lines += static_cast<int>(RuleLines(font, paragraph, true, width).size());
      continue;
    }
    lines += static_cast<int>(
        UnicodeRuleLines(font, paragraph, UnicodeBreaks(paragraph), width)
            .size());
  }
  return lines;
}

std::string Unescaped(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\\n") == 0) {
      plain += '\n';
      ++i;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

TEST_P(UnicodeFitTest, JudgesTheLinesByTheRuleAndTheLimit) {
  const UnicodeCase& c = GetParam();
  const std::string dir = TestDir();
  WriteFile(dir + "/strings.txt", std::string(c.text) + "\n");
  TTF_Font* font = TTF_OpenFont(kFont, 16);
  ASSERT_NE(font, nullptr);
  const int width = Width(font, c.widthOf, true);
  const int height = 30 * TTF_FontLineSkip(font);
  const int lines = LinesByRule(font, Unescaped(c.text), width, c.unicode);
  TTF_CloseFont(font);
  std::vector<std::string> args{
      "--font", kFont,   "--size",
      "16",     "--box", std::to_string(width) + "x" + std::to_string(height)};
  for (const std::string& option : Split(c.options, ' '))
    args.push_back(option);
  args.push_back("strings.txt");
  const Result result = RunFit(dir, args);
  const bool fits = c.maxLines == 0 || lines <= c.maxLines;
  std::string expected;
  if (!fits) {
    expected = "strings.txt:1: \"" + std::string(c.text) +
               "\": " + Plural(lines, "line", "lines") +
               ", 1 page; more lines than --max-lines allows\n";
  }
  expected += std::string("1 string checked: ") +
              (fits ? "all fit" : "1 does not fit") + " in 1 page of " +
              std::to_string(width) + "x" + std::to_string(height) +
              " pixels at 16 pt\n";
  EXPECT_EQ(result.status, fits ? 0 : 1);
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnicodeFitTest,
                         testing::ValuesIn(kUnicodeCases),
                         [](const testing::TestParamInfo<UnicodeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(UnicodeFitTest, WithoutTheRuleHyphenatedWordsAreBroken) {
  const std::string dir = TestDir();
  WriteFile(dir + "/strings.txt", "state-of-the-art long-known\n");
  TTF_Font* font = TTF_OpenFont(kFont, 16);
  ASSERT_NE(font, nullptr);
  const std::string box = std::to_string(Width(font, "state-of-the-", true)) +
                          "x" + std::to_string(30 * TTF_FontLineSkip(font));
  TTF_CloseFont(font);
  const Result plain = RunFit(
      dir, {"--font", kFont, "--size", "16", "--box", box, "strings.txt"});
  EXPECT_EQ(plain.status, 1);
  EXPECT_NE(plain.out.find("broken between characters: \"state-of-the-art\""),
            std::string::npos)
      << plain.out;
  const Result unicode = RunFit(dir, {"--font", kFont, "--size", "16", "--box",
                                      box, "--break-unicode", "strings.txt"});
  EXPECT_EQ(unicode.status, 0) << unicode.out;
}

// ---------------------------------------------------------------------------
// Bad input: status 2, nothing on standard output and one line on standard
// error that gives the reason.

struct BadCase {
  const char* name;
  const char* file;     // written into the test's directory, when not null
  std::string content;  // NULs and all
  const char* args;     // split at spaces; FONT stands for the test font
  const char* reason;   // what the line on standard error holds
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

const BadCase kBadCases[] = {
    {"MissingStringsFile", nullptr, "",
     "--font FONT --size 12 --box 100x50 missing.txt",
     "cannot read missing.txt: No such file or directory"},
    {"StringsFileIsADirectory", nullptr, "",
     "--font FONT --size 12 --box 100x50 .", "cannot read .: Is a directory"},
    {"FontMissing", "s.txt", "OK\n",
     "--font nofont.ttf --size 12 --box 100x50 s.txt",
     "cannot open the font nofont.ttf at 12 pt: "},
    {"FontNotAFont", "s.txt", "OK\n",
     "--font s.txt --size 12 --box 100x50 s.txt",
     "cannot open the font s.txt at 12 pt: "},
    {"BoxWithoutHeight", "s.txt", "OK\n",
     "--font FONT --size 12 --box 100 s.txt", "--box \"100\": expected WxH"},
    {"BoxEmptyWidth", "s.txt", "OK\n", "--font FONT --size 12 --box x50 s.txt",
     "--box \"x50\": expected WxH"},
    {"BoxZeroWidth", "s.txt", "OK\n", "--font FONT --size 12 --box 0x50 s.txt",
     "--box \"0x50\": expected WxH"},
    {"BoxZeroHeight", "s.txt", "OK\n",
     "--font FONT --size 12 --box 100x0 s.txt",
     "--box \"100x0\": expected WxH"},
    {"BoxNegative", "s.txt", "OK\n", "--font FONT --size 12 --box -5x50 s.txt",
     "--box \"-5x50\": expected WxH"},
    {"BoxThreeNumbers", "s.txt", "OK\n",
     "--font FONT --size 12 --box 1x2x3 s.txt",
     "--box \"1x2x3\": expected WxH"},
    {"BoxNotNumbers", "s.txt", "OK\n", "--font FONT --size 12 --box axb s.txt",
     "--box \"axb\": expected WxH"},
    {"BoxTooLarge", "s.txt", "OK\n",
     "--font FONT --size 12 --box 99999999999x5 s.txt",
     "--box \"99999999999x5\": expected WxH"},
    {"SizeZero", "s.txt", "OK\n", "--font FONT --size=0 --box 9x9 s.txt",
     "--size \"0\": expected a point size from 1 to 1000"},
    {"SizeNotWhole", "s.txt", "OK\n", "--font FONT --size 12.5 --box 9x9 s.txt",
     "--size \"12.5\": expected a point size"},
    {"SizeTooLarge", "s.txt", "OK\n", "--font FONT --size 1001 --box 9x9 s.txt",
     "--size \"1001\": expected a point size"},
    {"SizeWithoutValue", nullptr, "", "--font FONT --size",
     "--size needs a value"},
    {"PagesZero", "s.txt", "OK\n",
     "--font FONT --size 12 --box 9x9 --pages 0 s.txt",
     "--pages \"0\": expected a number of pages from 1"},
    {"SpacingNotANumber", "s.txt", "OK\n",
     "--font FONT --size 12 --box 9x9 --spacing ten s.txt",
     "--spacing \"ten\": expected a number of pixels"},
    {"SpacingTheLibraryRefuses", "s.txt", "OK\n",
     "--font FONT --size 12 --box 9x9 --spacing -100 s.txt",
     "s.txt:1: cannot lay out at 12 pt: "},
    {"MissingFont", "s.txt", "OK\n", "--size 12 --box 9x9 s.txt",
     "missing --font"},
    {"MissingSize", "s.txt", "OK\n", "--font FONT --box 9x9 s.txt",
     "missing --size"},
    {"MissingBox", "s.txt", "OK\n", "--font FONT --size 12 s.txt",
     "missing --box"},
    {"MissingStrings", nullptr, "", "--font FONT --size 12 --box 9x9",
     "missing the strings file"},
    {"TwoStringsFiles", nullptr, "",
     "--font FONT --size 12 --box 9x9 a.txt b.txt",
     "more than one strings file"},
    {"UnknownOption", "s.txt", "OK\n",
     "--font FONT --size 12 --box 9x9 --wrap s.txt", "unknown option --wrap"},
    {"PlainUnknownEscape", "s.txt", "OK\nC:\\Games\n",
     "--font FONT --size 12 --box 9x9 s.txt",
     "s.txt:2: a backslash not followed by n, t or a backslash"},
    {"PlainBackslashAtTheEnd", "s.txt", "OK\\\n",
     "--font FONT --size 12 --box 9x9 s.txt",
     "s.txt:1: a backslash not followed by n, t or a backslash"},
    {"CatalogueUnclosedString", "fr.po", "msgid \"a\"\nmsgstr \"b\n",
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:2: a string without its closing quote"},
    {"CatalogueMsgidWithoutMsgstr", "fr.po",
     "msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"\n",
     "--font FONT --size 12 --box 9x9 fr.po", "fr.po:1: msgid without msgstr"},
    {"CatalogueMsgidAtTheEnd", "fr.po",
     "msgid \"a\"\nmsgstr \"b\"\nmsgid \"c\"\n",
     "--font FONT --size 12 --box 9x9 fr.po", "fr.po:3: msgid without msgstr"},
    {"CatalogueUnknownKeyword", "fr.po", "msgid \"a\"\nmsgtxt \"b\"\n",
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:2: unknown keyword \"msgtxt\""},
    {"CatalogueUnknownEscape", "fr.po", "msgid \"a\"\nmsgstr \"\\q\"\n",
     "--font FONT --size 12 --box 9x9 fr.po", "fr.po:2: unknown escape \\q"},
    // A numeric escape gives a byte: C reads up to three octal digits, and
    // every hex digit after \x.
    {"CatalogueOctalEscapeOverAByte", "fr.po",
     "msgid \"a\"\nmsgstr \"\\777\"\n", "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:2: escape \\777 is 511, more than a byte holds"},
    {"CatalogueHexEscapeOverAByte", "fr.po", "msgid \"a\"\nmsgstr \"\\x100\"\n",
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:2: escape \\x100 is 256, more than a byte holds"},
    {"CatalogueHexEscapeFarOverAByte", "fr.po",
     "msgid \"a\"\nmsgstr \"\\x123456789abcdef\"\n",
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:2: escape \\x123456789abcdef is more than a byte holds"},
    // Text that is not UTF-8, or not in the charset a catalogue declares,
    // and what a catalogue cannot be written in. A UTF-16 or UTF-32 file is
    // known by its byte-order mark or, without one, its NULs.
    {"PlainUtf16WithByteOrderMark", "s.txt", "\xFF\xFEO\0K\0\n\0"s,
     "--font FONT --size 12 --box 9x9 s.txt",
     "s.txt:1: a UTF-16LE byte-order mark: the file is UTF-16LE, not UTF-8"},
    {"PlainUtf16WithoutByteOrderMark", "s.txt", "O\0K\0\n\0"s,
     "--font FONT --size 12 --box 9x9 s.txt",
     "s.txt:1: a NUL byte: this is no UTF-8 text"},
    {"PlainUtf32WithByteOrderMark", "s.txt", "\0\0\xFE\xFF\0\0\0O\0\0\0\n"s,
     "--font FONT --size 12 --box 9x9 s.txt",
     "s.txt:1: a UTF-32BE byte-order mark: the file is UTF-32BE"},
    {"CatalogueUtf16WithByteOrderMark", "fr.po",
     "\xFE\xFF\0m\0s\0g\0i\0d\0 \0\"\0a\0\"\0\n"s,
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:1: a UTF-16BE byte-order mark: the file is UTF-16BE"},
    // The NUL of a UTF-8 file's third line.
    {"PlainNulByte", "s.txt", "a\nb\nc\0d\n"s,
     "--font FONT --size 12 --box 9x9 s.txt", "s.txt:3: a NUL byte"},
    {"PlainInvalidUtf8", "s.txt", "OK\nd\xE9j\xE0 vu\n",
     "--font FONT --size 12 --box 9x9 s.txt",
     "s.txt:2: not valid UTF-8 (byte 0xE9, column 2)"},
    // A four-byte form above U+10FFFF (F4 90 80 80).
    {"PlainUtf8AboveTheLastCharacter", "s.txt", "OK\nOK\nOK \xF4\x90\x80\x80\n",
     "--font FONT --size 12 --box 9x9 s.txt",
     "s.txt:3: not valid UTF-8 (byte 0xF4, column 4)"},
    {"PlainUtf8CutShortAtTheEnd", "s.txt", "OK\n\xE2\x82",
     "--font FONT --size 12 --box 9x9 s.txt",
     "s.txt:2: not valid UTF-8 (byte 0xE2, column 1)"},
    // A catalogue without a charset is UTF-8.
    {"CatalogueInvalidUtf8", "fr.po", "msgid \"a\"\nmsgstr \"caf\xE9\"\n",
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:2: not valid UTF-8 (byte 0xE9, column 12)"},
    {"CatalogueNotInItsCharset", "fr.po",
     "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=US-ASCII\\n\"\n\n"
     "msgid \"a\"\nmsgstr \"caf\xC3\xA9\"\n",
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:5: not valid US-ASCII (byte 0xC3, column 12)"},
    {"CatalogueEscapedBytesNotUtf8", "fr.po",
     "msgid \"a\"\nmsgstr \"caf\\303(\"\n",
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:2: the escaped bytes \\303 are not valid UTF-8"},
    {"CatalogueUnknownCharset", "fr.po",
     "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: x\\n\"\n"
     "\"Content-Type: text/plain; charset=KOI9-X\\n\"\n\nmsgid \"a\"\nmsgstr "
     "\"b\"\n",
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:4: charset \"KOI9-X\": not a charset iconv knows"},
    {"CatalogueCharsetWithoutAsciiBytes", "fr.po",
     "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-16\\n\"\n",
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:2: charset \"UTF-16\": a catalogue cannot be written in it"},
    {"CataloguePluralFormsOutOfOrder", "fr.po",
     "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"c\"\n",
     "--font FONT --size 12 --box 9x9 fr.po", "fr.po:3: expected msgstr[0]"},
    {"CataloguePluralFormWithoutPlural", "fr.po",
     "msgid \"a\"\nmsgstr[0] \"c\"\n", "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:2: msgstr[N] without a msgid_plural"},
    {"CatalogueContinuationWithoutKeyword", "fr.po", "\"a\"\n",
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:1: a string continued with no keyword before it"},
    {"CatalogueTextAfterTheString", "fr.po", "msgid \"a\" x\nmsgstr \"b\"\n",
     "--font FONT --size 12 --box 9x9 fr.po",
     "fr.po:1: text after the closing quote"},
};

class BadInputTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadInputTest, ExitsWithStatus2AndOneLineWhy) {
  const BadCase& c = GetParam();
  const std::string dir = TestDir();
  if (c.file != nullptr) WriteFile(dir + "/" + c.file, c.content);
  std::vector<std::string> args = Split(c.args, ' ');
  std::replace(args.begin(), args.end(), std::string("FONT"),
               std::string(kFont));
  const Result result = RunFit(dir, args);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.rfind("wordblit-fit: ", 0), 0u) << result.err;
  EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
      << result.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(HelpTest, PrintsTheUsage) {
  const Result result = RunFit(TestDir(), {"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.rfind("usage: wordblit-fit --font FILE --size PT "
                             "--box WxH",
                             0),
            0u)
      << result.out;
  EXPECT_EQ(result.err, "");
}

}  // namespace
