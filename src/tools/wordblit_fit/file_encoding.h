// What a strings file's bytes are: text in a charset that writes ASCII as
// ASCII (UTF-8, or a catalogue's declared charset), turned into UTF-8.
// UTF-16 and UTF-32 are refused rather than converted: the program reads
// its strings as UTF-8, so a strings file in them is a mistake to show.
#ifndef WORDBLIT_TOOLS_WORDBLIT_FIT_FILE_ENCODING_H
#define WORDBLIT_TOOLS_WORDBLIT_FIT_FILE_ENCODING_H

#include <string>

#include "charset.h"

namespace wordblit_fit {

// False, with "NAME:LINE: ..." in *error, when `bytes` start with a UTF-16
// or UTF-32 byte-order mark or hold a NUL byte (LINE is that byte's).
bool RefuseWideText(const std::string& name, const std::string& bytes,
                    std::string* error);

// Appends `bytes`, in the charset, converted, to *utf8; false, with
// "NAME:LINE: not valid CHARSET (byte 0xHH, column C)" in *error, when a
// byte is not valid in it.
bool DecodeText(const std::string& name, const std::string& bytes,
                CharsetConverter* charset, std::string* utf8,
                std::string* error);

// The line, from 1, that byte `offset` of `bytes` is on.
int LineAt(const std::string& bytes, size_t offset);

}  // namespace wordblit_fit

#endif
