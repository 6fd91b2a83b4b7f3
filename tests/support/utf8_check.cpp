/*
 * Walks the text one sequence at a time, taking the length from the lead byte, then checking the
 * continuation bytes and the decoded value; empty text is valid.
 */
#include "support/utf8_check.h"

bool ValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = b < 0x80   ? 1
                    : b < 0xC2 ? 0
                    : b < 0xE0 ? 2
                    : b < 0xF0 ? 3
                    : b < 0xF5 ? 4
                               : 0;
    if (n == 0 || i + n > text.size()) return false;
    unsigned ch = n == 1 ? b : b & (0x7Fu >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      ch = ch << 6 | (c & 0x3Fu);
    }
    // The least value each length may encode: E0 80 AF decodes to 0x2F, below 0x800, so it is
    // overlong.
    const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < least[n] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
      return false;
    }
    i += n;
  }
  return true;
}
