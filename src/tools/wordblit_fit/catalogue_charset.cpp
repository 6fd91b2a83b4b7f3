#include <cctype>
#include <string>
#include <vector>

#include "catalogue.h"
#include "strings_file.h"

namespace wordblit_fit {

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The value of charset= in the header's Content-Type field, empty when
// there is none. The header holds one "Name: value" field a line.
std::string DeclaredCharset(const std::string& header) {
  size_t start = 0;
  while (start < header.size()) {
    size_t end = header.find('\n', start);
    if (end == std::string::npos) end = header.size();
    const std::string field = header.substr(start, end - start);
    const std::string lower = Lower(field);
    start = end + 1;
    if (lower.compare(0, 13, "content-type:") != 0) continue;
    const size_t at = lower.find("charset=");
    if (at == std::string::npos) return "";
    const size_t from = at + 8;
    return field.substr(from, field.find_first_of("; \t", from) - from);
  }
  return "";
}

// The line of the header's piece that gives the charset: the first from
// the msgstr keyword's on that mentions one.
int CharsetLine(const std::string& bytes, const CatalogueHeader& header) {
  const std::vector<std::string> lines = SplitLines(bytes);
  for (size_t i = static_cast<size_t>(header.line) - 1; i < lines.size(); ++i)
    if (Lower(lines[i]).find("charset=") != std::string::npos)
      return static_cast<int>(i) + 1;
  return header.line;
}

// Whether the charset writes the ASCII characters a catalogue is made of
// as their ASCII bytes.
bool WritesAsciiAsAscii(CharsetConverter* charset) {
  std::string ascii = "\t\n\r";
  for (char c = ' '; c < '\x7F'; ++c) ascii += c;
  std::string converted;
  size_t unused = 0;
  return charset->ToUtf8(ascii, &converted, &unused) && converted == ascii;
}

}  // namespace

std::unique_ptr<CharsetConverter> OpenCatalogueCharset(const std::string& name,
                                                       const std::string& bytes,
                                                       std::string* error) {
  CatalogueHeader header;
  std::string declared;
  if (ReadCatalogueHeader(bytes, &header))
    declared = DeclaredCharset(header.text);
  if (declared.empty() || declared == "CHARSET") declared = "UTF-8";
  auto charset = std::make_unique<CharsetConverter>(declared);
  const char* fault = nullptr;
  if (!charset->ok()) {
    fault = "not a charset iconv knows";
  } else if (!WritesAsciiAsAscii(charset.get())) {
    fault =
        "a catalogue cannot be written in it (its ASCII characters are "
        "not ASCII bytes)";
  } else {
    return charset;
  }
  *error = name + ":" + std::to_string(CharsetLine(bytes, header)) +
           ": charset \"" + declared + "\": " + fault;
  return nullptr;
}

}  // namespace wordblit_fit
