// A check of UTF-8 written apart from the library's own decoding, for the
// tests and the fuzzers. No test framework: the fuzzers build it too.
#ifndef WORDBLIT_TESTS_SUPPORT_UTF8_CHECK_H
#define WORDBLIT_TESTS_SUPPORT_UTF8_CHECK_H

#include <string>

// True for valid UTF-8 (RFC 3629: no overlong forms, surrogates or code
// points above U+10FFFF).
bool ValidUtf8(const std::string& text);

#endif
