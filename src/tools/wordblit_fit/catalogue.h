// Reading a gettext catalogue: its entries (catalogue.cpp) and the charset
// its header declares (catalogue_charset.cpp).
#ifndef WORDBLIT_TOOLS_WORDBLIT_FIT_CATALOGUE_H
#define WORDBLIT_TOOLS_WORDBLIT_FIT_CATALOGUE_H

#include <memory>
#include <string>

#include "charset.h"

namespace wordblit_fit {

// The header entry's msgstr, and the line of its keyword.
struct CatalogueHeader {
  std::string text;
  int line = 0;
};

// Reads the catalogue's first entry from its bytes as they are (a header
// is ASCII, and comes first); true, with it in *header, when it is the
// header entry. A malformed first entry gives false: reading the whole
// catalogue names its fault.
bool ReadCatalogueHeader(const std::string& bytes, CatalogueHeader* header);

// The charset the header declares in its Content-Type field: UTF-8 where
// there is no header, no charset or the template's "CHARSET". Null, with
// "NAME:LINE: ..." in *error, for a charset iconv does not know or one that
// does not write ASCII characters as their ASCII bytes (a catalogue's
// keywords, quotes and escapes must be those bytes).
std::unique_ptr<CharsetConverter> OpenCatalogueCharset(const std::string& name,
                                                       const std::string& bytes,
                                                       std::string* error);

}  // namespace wordblit_fit

#endif
