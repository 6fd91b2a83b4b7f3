// The styled layouts' markup, read into plain text and spans. Internal to
// the library; not installed.
#ifndef WORDBLIT_TEXT_STYLED_MARKUP_H
#define WORDBLIT_TEXT_STYLED_MARKUP_H

#include <string>
#include <vector>

#include "text/wordblit_style.h"

namespace wordblit::detail {

// Reads `markup` (see CreateWordblitLayoutMarkupN) into its plain text and
// its spans, in the order their tags open (an inner span after the one
// around it, so that it wins). False, with SDL's error naming `caller` and
// the byte offset of the fault in the markup, when the markup is refused.
bool ReadMarkup(const char* caller, const std::string& markup,
                std::string* plain, std::vector<WordblitSpan>* spans);

}  // namespace wordblit::detail

#endif
