/*
 * Builds the report's lines as strings and prints nothing itself, so the caller can hold them back
 * until all the work has succeeded. MisfitLine joins the place, Describe's account of the string
 * and one clause for each problem set in the Fit; it makes no judgement of its own, so the Fit
 * must already have been through Judge. Quoted text passes through Shown, which keeps a line break
 * in a string from splitting a report line.
 */
#include "report.h"

#include <cstdio>
#include <vector>

namespace wordblit_fit {

namespace {

std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void AppendEscaped(char c, std::string* out) {
  switch (c) {
    case '\n': *out += "\\n"; return;
    case '\t': *out += "\\t"; return;
    case '\r': *out += "\\r"; return;
    case '"': *out += "\\\""; return;
    case '\\': *out += "\\\\"; return;
  }
  // Made unsigned because the bytes of a UTF-8 character above U+007F may be negative as char and
  // would then pass for control characters.
  const unsigned char byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) {
    char octal[8];
    // Always three digits, so that a digit following in the text is not read as part of the
    // escape: byte 1 and then "2" gives \0012.
    std::snprintf(octal, sizeof octal, "\\%03o", byte);
    *out += octal;
  } else {
    *out += c;
  }
}

// In UTF-8 every byte of a character after its first has the form 10xxxxxx.
bool StartsCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// "; WHO N characters: U+XXXX ...", the first kShownGlyphs of them.
std::string GlyphsClause(const char* who,
                         const std::vector<char32_t>& characters) {
  std::string clause =
      std::string("; ") + who + " " +
      Count(static_cast<int>(characters.size()), "character", "characters") +
      ":";
  for (size_t i = 0; i < characters.size(); ++i) {
    // The count before the colon is of all the characters, so with 12 of them the clause says 12,
    // lists ten and ends in dots.
    if (i == static_cast<size_t>(kShownGlyphs)) return clause + " ...";
    char code[16];
    // Pads to four digits and grows when more are needed: U+00E9, U+1F600.
    std::snprintf(code, sizeof code, " U+%04X",
                  static_cast<unsigned>(characters[i]));
    clause += code;
  }
  return clause;
}

}  // namespace

std::string Shown(const std::string& text) {
  std::string out = "\"";
  int characters = 0;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    // Stops at the first byte of character 41, so the fortieth keeps all its bytes and no
    // character is cut in half. A text of exactly 40 characters runs to its end and gets no dots.
    if (StartsCharacter(text[i]) && ++characters > kShownCharacters) break;
    AppendEscaped(text[i], &out);
  }
  out += '"';
  if (i < text.size()) out += "...";
  return out;
}

std::string Describe(const FitString& string) {
  if (!string.fromCatalogue) return Shown(string.text);
  std::string which;
  if (string.hasContext) which = "msgctxt " + Shown(string.context) + " ";
  which += "msgid " + Shown(string.msgid) + " " + string.field;
  if (string.untranslated && string.fuzzy) {
    which += " (untranslated, fuzzy)";
  } else if (string.untranslated) {
    which += " (untranslated)";
  } else if (string.fuzzy) {
    which += " (fuzzy)";
  }
  return which;
}

std::string MisfitLine(const std::string& file, const FitString& string,
                       const Fit& fit) {
  std::string line = file + ":" + std::to_string(string.line) + ": " +
                     Describe(string) + ": " +
                     Count(fit.lines, "line", "lines") + ", " +
                     Count(fit.pages, "page", "pages");
  if (fit.manyLines) line += "; more lines than --max-lines allows";
  if (fit.wide) {
    line += "; a line " + std::to_string(fit.widest) +
            " pixels wide, wider than the box";
  }
  if (fit.tall) {
    line += "; a line " + std::to_string(fit.tallest) +
            " pixels tall, taller than the box";
  }
  for (const BrokenWord& word : fit.brokenWords) {
    line += "; a word " + std::to_string(word.width) +
            " pixels wide, broken between characters: " + Shown(word.text);
  }
  if (!fit.missing.notInFont.empty())
    line += GlyphsClause("the font lacks", fit.missing.notInFont);
  if (!fit.missing.beyondSdlTtf.empty())
    line += GlyphsClause("SDL_ttf cannot draw", fit.missing.beyondSdlTtf);
  return line;
}

std::string SummaryLine(const Options& options, int checked, int misfits) {
  const FitBox& box = options.box;
  return Count(checked, "string", "strings") + " checked: " +
         (misfits == 0 ? std::string("all fit")
                       : std::to_string(misfits) +
                             (misfits == 1 ? " does not fit" : " do not fit")) +
         " in " + Count(box.pages, "page", "pages") + " of " +
         std::to_string(box.width) + "x" + std::to_string(box.height) +
         " pixels at " + std::to_string(options.pointSize) + " pt";
}

std::string LargestSizeLine(int found, int from, int pointSize) {
  if (found == 0) {
    return "no size from " + std::to_string(from) +
           " pt down to 1 pt fits every string";
  }
  std::string line =
      "largest size at which every string fits: " + std::to_string(found) +
      " pt";
  // The search met its upper limit at once, so a larger size might fit too: with --size 12 it
  // starts at 48, and finding 48 gives "48 pt or more".
  if (found == from) {
    line += " or more (the search starts at 4 x " + std::to_string(pointSize) +
            " pt)";
  }
  return line;
}

}  // namespace wordblit_fit
