// A catalogue's quoted strings: "..." with C's escapes decoded.
#ifndef WORDBLIT_TOOLS_WORDBLIT_FIT_QUOTED_STRING_H
#define WORDBLIT_TOOLS_WORDBLIT_FIT_QUOTED_STRING_H

#include <string>

#include "charset.h"

namespace wordblit_fit {

// A space or a tab: what may stand around a catalogue's keywords and
// strings.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the quoted string starting at or after line[at] (blanks first) and
// ending the line (blanks after), appending its decoded text to *text;
// false with the reason for a malformed one. The escapes are C's: \n \t \r
// \" \\ \' \? \a \b \f \v, octal (one to three digits) and hex (\x and every
// hex digit after it), a numeric escape giving one byte. The line is UTF-8;
// the bytes of each run of numeric escapes are in the catalogue's charset,
// and converted from it (a null charset: kept as they are).
bool ReadQuoted(const std::string& line, size_t at, CharsetConverter* charset,
                std::string* text, std::string* reason);

}  // namespace wordblit_fit

#endif
