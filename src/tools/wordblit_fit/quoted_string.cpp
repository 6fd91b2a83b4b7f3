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

// Decodes the escape whose backslash is at line[*at] onto *text and moves
// *at to its last character; false with the reason for an unknown one or a
// numeric one too large for a byte.
bool DecodeEscape(const std::string& line, size_t* at, std::string* text,
                  std::string* reason) {
  static const char kFrom[] = "ntr\"\\'?abfv";
  static const char kTo[] = "\n\t\r\"\\'?\a\b\f\v";
  size_t i = *at + 1;
  const char c = i < line.size() ? line[i] : '\0';
  for (size_t k = 0; kFrom[k] != '\0'; ++k) {
    if (c == kFrom[k]) {
      *text += kTo[k];
      *at = i;
      return true;
    }
  }
  unsigned long value = 0;
  const size_t digits =
      c == 'x' || DigitValue(c, 8) >= 0 ? ReadDigits(line, &i, &value) : 0;
  if (digits == 0) {
    *reason = "unknown escape \\" + std::string(1, c == '\0' ? ' ' : c);
    return false;
  }
  if (value > 255) {
    const std::string escape = line.substr(*at, i - *at);
    const std::string shown =
        value < kCountedUpTo ? " " + std::to_string(value) + "," : "";
    *reason = "escape " + escape + " is" + shown + " more than a byte holds";
    return false;
  }
  *text += static_cast<char>(value);
  *at = i - 1;
  return true;
}

}  // namespace

bool ReadQuoted(const std::string& line, size_t at, std::string* text,
                std::string* reason) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size() || line[at] != '"') {
    *reason = "expected a quoted string";
    return false;
  }
  size_t i = at + 1;
  for (; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] != '\\') {
      *text += line[i];
    } else if (!DecodeEscape(line, &i, text, reason)) {
      return false;
    }
  }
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
