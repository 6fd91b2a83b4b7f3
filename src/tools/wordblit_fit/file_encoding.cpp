/*
 * Checks and decodes a file's raw bytes, and turns byte offsets into the line and column of an
 * error message. One check refuses wide encodings by their opening mark or by a NUL byte; the
 * other path converts through a CharsetConverter and describes the byte that failed. Both number
 * lines by counting '\n' bytes.
 */
#include "file_encoding.h"

#include <algorithm>
#include <cstdio>

namespace wordblit_fit {

namespace {

// The size is kept apart because some marks contain NUL bytes, which would end a C string early.
struct WideMark {
  const char* bytes;
  size_t size;
  const char* charset;
};

// Longest first: UTF-32LE's mark starts with UTF-16LE's.
const WideMark kWideMarks[] = {
    {"\xFF\xFE\0\0", 4, "UTF-32LE"},
    {"\0\0\xFE\xFF", 4, "UTF-32BE"},
    {"\xFF\xFE", 2, "UTF-16LE"},
    {"\xFE\xFF", 2, "UTF-16BE"},
};

}  // namespace

int LineAt(const std::string& bytes, size_t offset) {
  const auto end = bytes.begin() +
                   static_cast<std::ptrdiff_t>(std::min(offset, bytes.size()));
  return 1 + static_cast<int>(std::count(bytes.begin(), end, '\n'));
}

bool RefuseWideText(const std::string& name, const std::string& bytes,
                    std::string* error) {
  for (const WideMark& mark : kWideMarks) {
    if (bytes.compare(0, mark.size, mark.bytes, mark.size) == 0) {
      *error = name + ":1: a " + mark.charset + " byte-order mark: the file " +
               "is " + mark.charset + ", not UTF-8 (convert it to UTF-8)";
      return false;
    }
  }
  // Finds UTF-16 or UTF-32 without a mark, where ASCII characters carry zero bytes.
  const size_t nul = bytes.find('\0');
  if (nul == std::string::npos) return true;
  *error = name + ":" + std::to_string(LineAt(bytes, nul)) +
           ": a NUL byte: this is no UTF-8 text (UTF-16 or UTF-32 perhaps; " +
           "convert it to UTF-8)";
  return false;
}

bool DecodeText(const std::string& name, const std::string& bytes,
                CharsetConverter* charset, std::string* utf8,
                std::string* error) {
  size_t bad = 0;
  if (charset->ToUtf8(bytes, utf8, &bad)) return true;
  // The bad byte is no line end: every charset read here writes ASCII as
  // ASCII.
  const size_t lineEnd = bytes.rfind('\n', bad);
  // Columns count bytes from 1: with line ends at offset 2 and the bad byte at 4, the column is 2.
  // On the first line there is no line end to subtract.
  const size_t column = lineEnd == std::string::npos ? bad + 1 : bad - lineEnd;
  char byte[8];
  std::snprintf(byte, sizeof byte, "0x%02X",
                static_cast<unsigned char>(bytes[bad]));
  *error = name + ":" + std::to_string(LineAt(bytes, bad)) + ": not valid " +
           charset->name() + " (byte " + byte + ", column " +
           std::to_string(column) + ")";
  return false;
}

}  // namespace wordblit_fit
