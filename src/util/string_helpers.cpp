/*
 * Converts integers with std::to_chars, which ignores the locale, and compares text through one
 * character test shared by the EqualNoCase forms and EqualNoCaseText.
 */
#include "util/string_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }

// True when the characters are equal or one is a lower-case ASCII letter
// and the other its upper-case form.
bool SameIgnoringAsciiCase(char a, char b) {
  // The letter check comes before the offset of 32, because '{' and '[' are also 32 apart and must
  // not match.
  return a == b || (IsLowerAscii(a) && b == a - 32) ||
         (IsLowerAscii(b) && a == b - 32);
}

}  // namespace

std::string IntToString(Sint32 n) {
  char buffer[12];  // a minus sign, ten digits and room to spare
  const std::to_chars_result end =
      std::to_chars(buffer, buffer + sizeof buffer, n);
  return std::string(buffer, end.ptr);
}

int IntToStringBuffer(Sint32 n, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return -1;
  const std::to_chars_result end = std::to_chars(buffer, buffer + size, n);
  // Digits that fill the whole buffer leave no room for the terminator: 123 in 3 bytes is refused,
  // in 4 it returns 3.
  if (end.ec != std::errc() || end.ptr == buffer + size) {
    buffer[0] = '\0';
    return -1;
  }
  *end.ptr = '\0';
  return static_cast<int>(end.ptr - buffer);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), SameIgnoringAsciiCase);
}

bool EqualNoCaseText(const char* a, const char* b) {
  for (;; ++a, ++b) {
    // When either text ends, they are equal only if both end here, so "ab" and "abc" differ.
    if (*a == '\0' || *b == '\0') return *a == *b;
    if (!SameIgnoringAsciiCase(*a, *b)) return false;
  }
}

bool EqualNoCase(const std::string& a, const char* b) {
  return EqualNoCase(a, std::string(b));
}

bool EqualNoCase(const char* a, const std::string& b) {
  return EqualNoCase(std::string(a), b);
}

double LogBase(double base, double value) {
  return std::log10(value) / std::log10(base);
}
