#include "quoted_string.h"

#include <algorithm>

namespace wordblit_fit {

namespace {

// Where a numeric escape's value stops being counted: well past a byte, so
// that any value shown in a reason is the escape's own.
const unsigned long kCountedUpTo = 0xFFFFFFFFul;

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// Reads a numeric escape's digits from line[*i] on, as C reads them: up to
// three octal digits, or, after an x, every hex digit that follows. Moves
// *i past them and returns how many there were, their value in *value
// (kCountedUpTo at most).
size_t ReadDigits(const std::string& line, size_t* i, unsigned long* value) {
  const bool hex = line[*i] == 'x';
  const int base = hex ? 16 : 8;
  const size_t most = hex ? line.size() : 3;
  if (hex) ++*i;
  size_t digits = 0;
  for (; digits < most && *i < line.size(); ++digits, ++*i) {
    const int digit = DigitValue(line[*i], base);
    if (digit < 0) break;
    *value = std::min(*value * base + digit, kCountedUpTo);
  }
  return digits;
}

// Decodes the named escape whose backslash is at line[*at] (\n, \t, ...)
// onto *text and moves *at to its last character; false when it is none.
bool DecodeNamedEscape(const std::string& line, size_t* at, std::string* text) {
  static const char kFrom[] = "ntr\"\\'?abfv";
  static const char kTo[] = "\n\t\r\"\\'?\a\b\f\v";
  const char c = *at + 1 < line.size() ? line[*at + 1] : '\0';
  for (size_t k = 0; kFrom[k] != '\0'; ++k) {
    if (c == kFrom[k]) {
      *text += kTo[k];
      ++*at;
      return true;
    }
  }
  return false;
}

// Whether line[i] starts a numeric escape: a backslash, then an x or an
// octal digit.
bool IsNumericEscape(const std::string& line, size_t i) {
  return line[i] == '\\' && i + 1 < line.size() &&
         (line[i + 1] == 'x' || DigitValue(line[i + 1], 8) >= 0);
}

// Reads the numeric escape whose backslash is at line[*at] into *byte and
// moves *at to its last character; false with the reason for a \x without
// digits or a value too large for a byte.
bool DecodeNumericEscape(const std::string& line, size_t* at, char* byte,
                         std::string* reason) {
  size_t i = *at + 1;
  unsigned long value = 0;
  if (ReadDigits(line, &i, &value) == 0) {
    *reason = "unknown escape \\x";
    return false;
  }
  if (value > 255) {
    const std::string shown =
        value < kCountedUpTo ? " " + std::to_string(value) + "," : "";
    *reason = "escape " + line.substr(*at, i - *at) + " is" + shown +
              " more than a byte holds";
    return false;
  }
  *byte = static_cast<char>(value);
  *at = i - 1;
  return true;
}

// The bytes of consecutive numeric escapes, converted from the catalogue's
// charset as one text when the run ends.
class EscapedBytes {
 public:
  EscapedBytes(const std::string& line, CharsetConverter* charset)
      : line_(line), charset_(charset) {}

  // The escape line[from, to) gave `byte`.
  void Add(char byte, size_t from, size_t to) {
    if (bytes_.empty()) from_ = from;
    bytes_ += byte;
    to_ = to;
  }

  // Appends the run's text to *text and starts a new run; false with the
  // reason when its bytes are not valid in the charset.
  bool End(std::string* text, std::string* reason) {
    std::string bytes;
    bytes.swap(bytes_);
    size_t unused = 0;
    if (charset_ == nullptr) {
      *text += bytes;
    } else if (!bytes.empty() && !charset_->ToUtf8(bytes, text, &unused)) {
      *reason = "the escaped bytes " + line_.substr(from_, to_ - from_) +
                " are not valid " + charset_->name();
      return false;
    }
    return true;
  }

 private:
  const std::string& line_;
  CharsetConverter* charset_;
  std::string bytes_;
  size_t from_ = 0, to_ = 0;
};

}  // namespace

bool ReadQuoted(const std::string& line, size_t at, CharsetConverter* charset,
                std::string* text, std::string* reason) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size() || line[at] != '"') {
    *reason = "expected a quoted string";
    return false;
  }
  EscapedBytes escaped(line, charset);
  size_t i = at + 1;
  for (; i < line.size() && line[i] != '"'; ++i) {
    if (IsNumericEscape(line, i)) {
      const size_t from = i;
      char byte = 0;
      if (!DecodeNumericEscape(line, &i, &byte, reason)) return false;
      escaped.Add(byte, from, i + 1);
      continue;
    }
    if (!escaped.End(text, reason)) return false;
    if (line[i] != '\\') {
      *text += line[i];
    } else if (!DecodeNamedEscape(line, &i, text)) {
      const char c = i + 1 < line.size() ? line[i + 1] : ' ';
      *reason = "unknown escape \\" + std::string(1, c);
      return false;
    }
  }
  if (!escaped.End(text, reason)) return false;
  if (i == line.size()) {
    *reason = "a string without its closing quote";
    return false;
  }
  for (++i; i < line.size(); ++i) {
    if (!IsBlank(line[i])) {
      *reason = "text after the closing quote";
      return false;
    }
  }
  return true;
}

}  // namespace wordblit_fit
