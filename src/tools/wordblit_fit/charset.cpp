/*
 * Wraps iconv descriptors and builds two conversions on them: bytes in a named charset to UTF-8,
 * and UTF-8 to a string of code points. Both pass through UTF-32LE, four bytes a character with
 * the lowest first. A descriptor must be ok() before it converts, and it is reused from call to
 * call, so each conversion starts by resetting its state.
 */
#include "charset.h"

#include <cerrno>

namespace wordblit_fit {

namespace {

// The byte order is named so that iconv writes no byte-order mark, which CodePoints would take for
// a character.
const char kUtf32[] = "UTF-32LE";

}  // namespace

Iconv::Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}

Iconv::~Iconv() {
  // A failed iconv_open leaves no descriptor to close.
  if (ok()) iconv_close(cd_);
}

bool Iconv::Convert(const std::string& in, std::string* out, size_t* badAt) {
  // A call that failed midway may have left a shift state behind.
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the first state
  // iconv reads through a char** but does not write the input.
  char* const start = const_cast<char*>(in.data());
  char* from = start;
  size_t left = in.size();
  char buffer[4096];
  for (;;) {
    char* to = buffer;
    size_t room = sizeof buffer;
    const bool done =
        iconv(cd_, &from, &left, &to, &room) != static_cast<size_t>(-1);
    // Saved at once, since append may change errno. It is read only when iconv failed.
    const int failure = errno;
    out->append(buffer, static_cast<size_t>(to - buffer));
    if (done) break;
    // E2BIG only means the buffer is full: from and left have moved on, and the next round
    // continues there. Any other failure leaves from at the offending sequence.
    if (failure != E2BIG) {
      *badAt = static_cast<size_t>(from - start);
      return false;
    }
  }
  // The sequence that ends a stateful charset's text in its first state.
  char* to = buffer;
  size_t room = sizeof buffer;
  iconv(cd_, nullptr, nullptr, &to, &room);
  out->append(buffer, static_cast<size_t>(to - buffer));
  return true;
}

CharsetConverter::CharsetConverter(const std::string& charset)
    : name_(charset),
      decode_(kUtf32, charset.c_str()),
      encode_("UTF-8", kUtf32) {}

bool CharsetConverter::ToUtf8(const std::string& bytes, std::string* utf8,
                              size_t* badAt) {
  std::string wide;
  if (!decode_.Convert(bytes, &wide, badAt)) return false;
  size_t unused = 0;
  return encode_.Convert(wide, utf8, &unused);
}

std::u32string CodePoints(const std::string& utf8) {
  Iconv decode(kUtf32, "UTF-8");
  std::string wide;
  size_t unused = 0;
  decode.Convert(utf8, &wide, &unused);
  std::u32string characters;
  for (size_t i = 0; i + 4 <= wide.size(); i += 4) {
    char32_t c = 0;
    // Puts the lowest byte last into c: E9 00 00 00 becomes 0xE9.
    for (size_t k = 4; k-- > 0;)
      c = c << 8 | static_cast<unsigned char>(wide[i + k]);
    characters += c;
  }
  return characters;
}

}  // namespace wordblit_fit
