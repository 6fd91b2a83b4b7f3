// The strings wordblit-fit checks, read from a file in one of two formats.
// Either is refused when it starts with a UTF-16 or UTF-32 byte-order mark
// or holds a NUL byte (file_encoding.h).
//
// A plain file holds one string a line, in UTF-8 (invalid UTF-8 is an
// error). A line break inside a string is written "\n", a tab "\t" and a
// backslash "\\"; any other backslash is an error. A carriage return before
// a line's end (a CRLF file) and a UTF-8 byte-order mark at the file's start
// are dropped, and empty lines hold no string.
//
// A gettext catalogue (a name ending in .po or .pot) is in the charset its
// header's Content-Type declares (UTF-8 when it declares none, or the
// template's CHARSET), converted to UTF-8 with iconv; a charset iconv does
// not know, and a byte not valid in the charset, are errors. It gives its
// msgstr entries, msgstr[N] plural forms included, each string the
// concatenation of its quoted pieces with C's escapes decoded (\n \t \r \"
// \\ \' \? \a \b \f \v, octal \o to \ooo and hex \x with every hex digit after
// it, a numeric escape too large for a byte being an error, and each run of
// numeric escapes giving bytes in the catalogue's charset). The header
// entry (msgid "" without a msgctxt) and obsolete entries (#~) are left
// out; fuzzy entries are read like the others and marked. An entry whose
// msgstr, or every msgstr[N], is empty is untranslated: the program shows
// its source text instead, so its msgid (and msgid_plural) is read in their
// place. In a translated plural entry an empty msgstr[N] is left out.
#ifndef WORDBLIT_TOOLS_WORDBLIT_FIT_STRINGS_FILE_H
#define WORDBLIT_TOOLS_WORDBLIT_FIT_STRINGS_FILE_H

#include <string>
#include <vector>

namespace wordblit_fit {

// One string to check and where it comes from.
struct FitString {
  std::string text;  // as the program draws it, escapes decoded
  int line = 0;      // of the file: the plain line, or the .po keyword
                     // (msgstr, msgstr[N], msgid, msgid_plural) that starts it
  // From a .po file only:
  bool fromCatalogue = false;
  bool hasContext = false;
  std::string context;  // the entry's msgctxt
  std::string msgid;    // the entry's msgid
  std::string field;    // "msgstr", "msgstr[1]", "msgid", "msgid_plural"
  bool fuzzy = false;
  bool untranslated = false;  // field is the entry's source text
};

// Whether `path` names a gettext catalogue (ends in .po or .pot, in any
// case).
bool IsCatalogueName(const std::string& path);

// Reads the strings of `path` (a catalogue or a plain file, by its name)
// into *strings and returns true; false with a one-line reason in *error
// ("cannot read ...: ...", or "FILE:LINE: ..." for a malformed line).
bool ReadStringsFile(const std::string& path, std::vector<FitString>* strings,
                     std::string* error);

// The lines of a file's bytes, without their line ends ("\n", or "\r\n")
// and without a UTF-8 byte-order mark before the first.
std::vector<std::string> SplitLines(const std::string& bytes);

// The two readers: the plain one on the file's text (UTF-8), the
// catalogue's on its bytes; `name` is used in the reasons.
bool ReadPlainStrings(const std::string& name, const std::string& text,
                      std::vector<FitString>* strings, std::string* error);
bool ReadCatalogueStrings(const std::string& name, const std::string& bytes,
                          std::vector<FitString>* strings, std::string* error);

}  // namespace wordblit_fit

#endif
