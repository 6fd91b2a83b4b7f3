// Small general helpers, independent of SDL: the decimal text of an
// integer, string equality without regard to ASCII letter case, and the
// logarithm to a given base.
#ifndef WORDBLIT_UTIL_STRING_HELPERS_H
#define WORDBLIT_UTIL_STRING_HELPERS_H

#include <SDL.h>
#include <stddef.h>

#include "c_linkage.h"

WORDBLIT_BEGIN_C

// Writes the decimal text of n, zero-terminated, into buffer, which holds
// `size` bytes: a leading '-' for negative numbers, no plus sign, no
// leading zeros or padding, no digit grouping (12 bytes always suffice).
// Returns the number of characters written before the terminator, or -1
// when they and the terminator do not fit (the buffer then holds "" if
// size is at least 1). IntToString in C++.
int IntToStringBuffer(Sint32 n, char* buffer, size_t size);

// EqualNoCase for two zero-terminated texts (neither null): true when they
// have the same length and match at every position, a lower-case ASCII
// letter also matching its upper-case form.
bool EqualNoCaseText(const char* a, const char* b);

// Returns log10(value) / log10(base) in double precision. Nothing is
// checked: base 1 divides by zero (an infinity or NaN), value 0 gives
// negative infinity divided by log10(base), as floating point rules say.
double LogBase(double base, double value);

WORDBLIT_END_C

#ifdef __cplusplus

#include <string>

// Returns the decimal text of n: a leading '-' for negative numbers, no
// plus sign, no leading zeros or padding, no digit grouping.
std::string IntToString(Sint32 n);

// True when a and b have the same length and match at every position,
// where a character matches itself and a lower-case ASCII letter also
// matches its upper-case form. Only the 26 ASCII letters fold: digits,
// punctuation (such as '[' and '{') and bytes of 128 and above must be
// equal byte for byte. Neither string is modified.
bool EqualNoCase(const std::string& a, const std::string& b);

// The same test with the zero-terminated text b (not null) as the second
// operand.
bool EqualNoCase(const std::string& a, const char* b);

// The same test with the zero-terminated text a (not null) as the first
// operand.
bool EqualNoCase(const char* a, const std::string& b);

#endif

#endif
