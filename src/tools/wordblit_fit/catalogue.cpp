// Reading a gettext catalogue (.po): entries of comments and keywords
// (msgctxt, msgid, msgid_plural, msgstr, msgstr[N]), each keyword followed
// by a quoted string that the lines after it, each one quoted string, may
// continue.
#include "catalogue.h"

#include <string>
#include <vector>

#include "file_encoding.h"
#include "quoted_string.h"
#include "strings_file.h"

namespace wordblit_fit {

namespace {

// A msgstr or msgstr[N] of the entry being read.
struct Translation {
  // Stays empty when the catalogue leaves this form untranslated, which is what Flush tests for.
  std::string text;
  int line = 0;
};

// Gathers one entry until Flush hands it over and puts a fresh one in its place. The has... flags
// tell a keyword seen with an empty string from one not seen: the header's msgid "" sets hasId
// while id stays empty.
struct Entry {
  bool fuzzy = false;
  bool hasContext = false, hasId = false, hasPlural = false;
  std::string context, id, plural;
  int contextLine = 0, idLine = 0, pluralLine = 0;
  bool pluralForms = false;  // msgstr[N] rather than msgstr
  std::vector<Translation> translations;

  bool Started() const { return hasContext || hasId; }
  bool Complete() const { return !translations.empty(); }
};

// Brackets and digits stop the scan, so "msgstr[2]" yields "msgstr" and Keyword reads the index
// itself.
bool IsKeywordCharacter(char c) { return c == '_' || (c >= 'a' && c <= 'z'); }

// Takes the lines in order through Line, then one call of Finish. An entry has no end mark, so a
// complete one is flushed when a blank line, a comment, a msgctxt, a msgid or Finish comes after
// it. A false result leaves the message in *error, and the strings of entries already flushed stay
// in *strings.
class CatalogueReader {
 public:
  // `charset` (null: none) converts the bytes of numeric escapes.
  CatalogueReader(const std::string& name, CharsetConverter* charset,
                  std::vector<FitString>* strings, std::string* error)
      : name_(name), charset_(charset), strings_(strings), error_(error) {}

  bool Line(int number, const std::string& line);
  bool Finish();

  int entries() const { return entries_; }  // the complete entries read
  // The header entry, once read; null before or without one.
  const CatalogueHeader* header() const {
    return hasHeader_ ? &header_ : nullptr;
  }

 private:
  bool Fail(int line, const std::string& reason);
  void Comment(const std::string& line);
  bool Keyword(const std::string& line);
  bool Start(const std::string& keyword);
  bool Translate(const std::string& keyword, int index);
  void Flush();
  void Emit(const std::string& text, int line, const std::string& field,
            bool untranslated);

  // Held by reference: the caller's string must outlive the reader.
  const std::string& name_;
  CharsetConverter* charset_;
  std::vector<FitString>* strings_;
  std::string* error_;
  Entry entry_;
  int entries_ = 0;
  bool hasHeader_ = false;
  CatalogueHeader header_;
  // Points into entry_, at a source text or at the newest translation. It must be reset whenever
  // entry_ is replaced.
  std::string* open_ = nullptr;  // the string a quoted line continues
  int number_ = 0;               // the line being read
};

bool CatalogueReader::Fail(int line, const std::string& reason) {
  *error_ = name_ + ":" + std::to_string(line) + ": " + reason;
  return false;
}

bool CatalogueReader::Line(int number, const std::string& line) {
  number_ = number;
  size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size()) {
    // A blank line ends an entry only once it has a msgstr. Between a msgid and its msgstr it
    // changes nothing, and a quoted line after it still continues the msgid.
    if (entry_.Complete()) Flush();
    return true;
  }
  if (line[at] == '#') {
    // The flush comes first because a comment belongs to the entry below it: a "#, fuzzy" over the
    // next msgid would otherwise mark the entry just finished.
    if (entry_.Complete()) Flush();
    Comment(line.substr(at));
    return true;
  }
  if (line[at] == '"') {
    // True before the first keyword and after each flush, so a quoted line cut off from its msgstr
    // by a blank line or a comment is refused.
    if (open_ == nullptr)
      return Fail(number, "a string continued with no keyword before it");
    std::string reason;
    return ReadQuoted(line, at, charset_, open_, &reason) ||
           Fail(number, reason);
  }
  return Keyword(line.substr(at));
}

// "#, fuzzy, c-format" marks the entry fuzzy; "#~" (obsolete entries) and
// every other comment are left alone.
void CatalogueReader::Comment(const std::string& line) {
  if (line.compare(0, 2, "#,") != 0) return;
  size_t start = 2;
  // At start == size the last piece is empty, as after a trailing comma. Then end + 1 passes the
  // size and the loop ends.
  while (start <= line.size()) {
    size_t end = line.find(',', start);
    if (end == std::string::npos) end = line.size();
    std::string flag = line.substr(start, end - start);
    flag.erase(0, flag.find_first_not_of(" \t"));
    // A flag of blanks alone is already empty here: the search gives npos, npos + 1 wraps to 0,
    // and erase(0) is valid on an empty string.
    flag.erase(flag.find_last_not_of(" \t") + 1);
    if (flag == "fuzzy") entry_.fuzzy = true;
    start = end + 1;
  }
}

bool CatalogueReader::Keyword(const std::string& line) {
  size_t end = 0;
  while (end < line.size() && IsKeywordCharacter(line[end])) ++end;
  const std::string keyword = line.substr(0, end);
  // Stays -1 for a plain msgstr, which is how Translate tells it from msgstr[0].
  int index = -1;
  if (keyword == "msgstr" && end < line.size() && line[end] == '[') {
    const size_t close = line.find(']', end);
    const std::string digits =
        close == std::string::npos ? "" : line.substr(end + 1, close - end - 1);
    // These checks must come before stoi, which throws without digits or out of range. Four digits
    // keep the index at 9999 or less.
    if (digits.empty() || digits.size() > 4 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      return Fail(number_, "expected msgstr[N] with a number N");
    index = std::stoi(digits);
    end = close + 1;
  }
  if (keyword != "msgctxt" && keyword != "msgid" && keyword != "msgid_plural" &&
      keyword != "msgstr")
    return Fail(number_, "unknown keyword \"" +
                             line.substr(0, line.find_first_of(" \t")) + "\"");
  // Has to run before ReadQuoted: it checks the keyword's place in the entry and aims open_ at the
  // string to fill.
  if (keyword == "msgstr" ? !Translate(keyword, index) : !Start(keyword))
    return false;
  std::string reason;
  return ReadQuoted(line, end, charset_, open_, &reason) ||
         Fail(number_, reason);
}

// msgctxt, msgid and msgid_plural: the entry's source texts.
bool CatalogueReader::Start(const std::string& keyword) {
  // msgid_plural never begins an entry, so after a msgstr it is left to fail below instead of
  // flushing.
  if (keyword != "msgid_plural" && entry_.Complete()) Flush();
  if (keyword == "msgctxt") {
    // Reported at the earlier msgid's line, where the msgstr is lacking, not at the line being
    // read.
    if (entry_.hasId) return Fail(entry_.idLine, "msgid without msgstr");
    if (entry_.hasContext) return Fail(number_, "msgctxt twice");
    entry_.hasContext = true;
    entry_.contextLine = number_;
    open_ = &entry_.context;
  } else if (keyword == "msgid") {
    if (entry_.hasId) return Fail(entry_.idLine, "msgid without msgstr");
    entry_.hasId = true;
    entry_.idLine = number_;
    open_ = &entry_.id;
  } else {
    if (!entry_.hasId || entry_.hasPlural || entry_.Complete())
      return Fail(number_, "msgid_plural not right after a msgid");
    entry_.hasPlural = true;
    entry_.pluralLine = number_;
    open_ = &entry_.plural;
  }
  return true;
}

// msgstr (index -1) and msgstr[index]: the entry's translations.
bool CatalogueReader::Translate(const std::string& keyword, int index) {
  if (!entry_.hasId) return Fail(number_, keyword + " without a msgid");
  // The next index is the number of forms so far: after msgstr[0] and msgstr[1] only msgstr[2]
  // passes. Position i in the vector is therefore always N, and Flush names the fields by it.
  const int expected = static_cast<int>(entry_.translations.size());
  if (index < 0) {
    if (entry_.hasPlural)
      return Fail(number_, "msgstr after msgid_plural (expected msgstr[0])");
    if (expected > 0) return Fail(number_, "msgstr twice");
  } else {
    if (!entry_.hasPlural)
      return Fail(number_, "msgstr[N] without a msgid_plural");
    if (index != expected)
      return Fail(number_, "expected msgstr[" + std::to_string(expected) + "]");
  }
  entry_.pluralForms = index >= 0;
  entry_.translations.push_back(Translation{std::string(), number_});
  // Taken after push_back, which may move the translations and leave older pointers into them
  // dangling.
  open_ = &entry_.translations.back().text;
  return true;
}

bool CatalogueReader::Finish() {
  // The last entry has nothing after it to set off its flush. With neither msgid nor msgctxt, as
  // in an empty file, there is nothing to report.
  if (entry_.Complete()) {
    Flush();
  } else if (entry_.hasId) {
    return Fail(entry_.idLine, "msgid without msgstr");
  } else if (entry_.hasContext) {
    return Fail(entry_.contextLine, "msgctxt without msgid");
  }
  return true;
}

// The complete entry's strings: its translations, or its source texts when
// it has none; nothing for the header.
void CatalogueReader::Flush() {
  const Entry& e = entry_;
  bool translated = false;
  // One non-empty form makes the entry translated: with msgstr[0] "x" and msgstr[1] "", only
  // msgstr[0] is emitted and the source texts are not.
  for (const Translation& t : e.translations) translated |= !t.text.empty();
  // An empty msgid with a msgctxt is an ordinary entry, not the header. translations[0] exists
  // because callers flush complete entries only.
  if (!e.hasContext && e.id.empty()) {
    hasHeader_ = true;
    header_ = CatalogueHeader{e.translations[0].text, e.translations[0].line};
  } else if (!translated) {
    Emit(e.id, e.idLine, "msgid", true);
    if (e.hasPlural) Emit(e.plural, e.pluralLine, "msgid_plural", true);
  } else {
    for (size_t i = 0; i < e.translations.size(); ++i) {
      const Translation& t = e.translations[i];
      if (t.text.empty()) continue;
      Emit(t.text, t.line,
           e.pluralForms ? "msgstr[" + std::to_string(i) + "]" : "msgstr",
           false);
    }
  }
  // Comes after the Emit calls, which read entry_ and take references into it.
  entry_ = Entry();
  open_ = nullptr;
  // The header counts too, and ReadCatalogueHeader relies on that to stop after the first entry.
  ++entries_;
}

// Copies the context, msgid and fuzzy mark from entry_, so that each plural form carries its
// entry's identity.
void CatalogueReader::Emit(const std::string& text, int line,
                           const std::string& field, bool untranslated) {
  FitString string;
  string.text = text;
  string.line = line;
  string.fromCatalogue = true;
  string.hasContext = entry_.hasContext;
  string.context = entry_.context;
  string.msgid = entry_.id;
  string.field = field;
  string.fuzzy = entry_.fuzzy;
  string.untranslated = untranslated;
  strings_->push_back(std::move(string));
}

}  // namespace

bool ReadCatalogueHeader(const std::string& bytes, CatalogueHeader* header) {
  const std::string name;
  std::vector<FitString> strings;
  std::string error;
  CatalogueReader reader(name, nullptr, &strings, &error);
  const std::vector<std::string> lines = SplitLines(bytes);
  // The first entry is counted only when a later line flushes it, so the loop reads slightly past
  // it.
  for (size_t i = 0; i < lines.size() && reader.entries() == 0; ++i)
    if (!reader.Line(static_cast<int>(i) + 1, lines[i])) return false;
  // Flushes a first entry that runs to the end of the bytes. Calling it after a count of 1 would
  // judge the second entry, perhaps half read.
  if (reader.entries() == 0 && !reader.Finish()) return false;
  if (reader.header() == nullptr) return false;
  *header = *reader.header();
  return true;
}

bool ReadCatalogueStrings(const std::string& name, const std::string& bytes,
                          std::vector<FitString>* strings, std::string* error) {
  // The charset is settled from the raw bytes first, since decoding the text needs it.
  std::unique_ptr<CharsetConverter> charset =
      OpenCatalogueCharset(name, bytes, error);
  std::string text;
  if (!charset || !DecodeText(name, bytes, charset.get(), &text, error))
    return false;
  // The text is UTF-8 by now, but the reader still gets the charset: numeric escapes spell bytes
  // in the catalogue's own charset.
  CatalogueReader reader(name, charset.get(), strings, error);
  const std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i)
    if (!reader.Line(static_cast<int>(i) + 1, lines[i])) return false;
  return reader.Finish();
}

}  // namespace wordblit_fit
