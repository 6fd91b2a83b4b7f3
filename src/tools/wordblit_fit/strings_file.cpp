// Reading the strings file: its bytes, which of the two formats it is, and
// the plain format (the catalogue reader is in catalogue.cpp).
#include "strings_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "file_encoding.h"

namespace wordblit_fit {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool ReadBytes(const std::string& path, std::string* bytes,
               std::string* error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (file) {
    char buffer[65536];
    size_t got;
    // A count of 0 means the end of the file or a read error; ferror below tells them apart.
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
      bytes->append(buffer, got);
    if (!std::ferror(file.get())) return true;
  }
  *error = "cannot read " + path + ": " + std::strerror(errno);
  return false;
}

// Folds only the letters of `text`, so `end` must be given in lower case: "A.PO" ends in ".po"
// here.
bool EndsWithNoCase(const std::string& text, const char* end) {
  const size_t n = std::strlen(end);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = text[text.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i]) return false;
  }
  return true;
}

// Decodes the escapes of a plain line: \n, \t and \\.
bool DecodePlainLine(const std::string& name, int number,
                     const std::string& line, std::string* text,
                     std::string* error) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      *text += line[i];
      continue;
    }
    // A backslash that ends the line reads as a NUL here and so falls to the error case.
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    switch (next) {
      case 'n': *text += '\n'; break;
      case 't': *text += '\t'; break;
      case '\\': *text += '\\'; break;
      default:
        *error = name + ":" + std::to_string(number) + ": a backslash not " +
                 "followed by n, t or a backslash (write \\\\ for one)";
        return false;
    }
    // Steps over the escaped character, so that two backslashes and an n give a backslash and an
    // n, not a line break.
    ++i;
  }
  return true;
}

}  // namespace

bool IsCatalogueName(const std::string& path) {
  return EndsWithNoCase(path, ".po") || EndsWithNoCase(path, ".pot");
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  // compare looks at no more bytes than there are, so an empty or shorter text is simply unequal
  // and starts at 0.
  size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // A final newline opens no further line: "a\n" leaves start at 2, its size, and gives one line,
  // while "a\n\nb" gives three, the middle one empty.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    if (!lines.back().empty() && lines.back().back() == '\r')
      lines.back().pop_back();
    start = end + 1;
  }
  return lines;
}

bool ReadStringsFile(const std::string& path, std::vector<FitString>* strings,
                     std::string* error) {
  std::string bytes;
  if (!ReadBytes(path, &bytes, error) || !RefuseWideText(path, bytes, error))
    return false;
  // The catalogue reader gets the raw bytes because their charset is declared inside them; a plain
  // file must pass as UTF-8 first.
  if (IsCatalogueName(path))
    return ReadCatalogueStrings(path, bytes, strings, error);
  CharsetConverter utf8("UTF-8");
  std::string text;
  return DecodeText(path, bytes, &utf8, &text, error) &&
         ReadPlainStrings(path, text, strings, error);
}

// Strings are appended as they are decoded, so those before a malformed line stay in *strings when
// this returns false.
bool ReadPlainStrings(const std::string& name, const std::string& text,
                      std::vector<FitString>* strings, std::string* error) {
  const std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    FitString string;
    string.line = static_cast<int>(i) + 1;
    if (!DecodePlainLine(name, string.line, lines[i], &string.text, error))
      return false;
    strings->push_back(std::move(string));
  }
  return true;
}

}  // namespace wordblit_fit
