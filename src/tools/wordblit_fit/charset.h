// Text in a charset, converted to UTF-8 with iconv(3).
#ifndef WORDBLIT_TOOLS_WORDBLIT_FIT_CHARSET_H
#define WORDBLIT_TOOLS_WORDBLIT_FIT_CHARSET_H

#include <iconv.h>

#include <string>

namespace wordblit_fit {

// One iconv conversion descriptor.
class Iconv {
 public:
  Iconv(const char* to, const char* from);
  ~Iconv();
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Whether iconv knows both charsets.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Appends all of `in`, converted, to *out; false, with *badAt the offset
  // of the first byte that does not convert (or starts a sequence the end
  // cuts short), when some of it does not.
  bool Convert(const std::string& in, std::string* out, size_t* badAt);

 private:
  iconv_t cd_;
};

// From a charset to UTF-8. The text goes through UTF-32, so that what the
// charset's decoder lets through and is no character (a UTF-8 form above
// U+10FFFF) does not convert.
class CharsetConverter {
 public:
  explicit CharsetConverter(const std::string& charset);

  // Whether iconv knows the charset.
  bool ok() const { return decode_.ok() && encode_.ok(); }
  const std::string& name() const { return name_; }

  // Appends `bytes`, converted, to *utf8; false with *badAt as
  // Iconv::Convert gives it.
  bool ToUtf8(const std::string& bytes, std::string* utf8, size_t* badAt);

 private:
  std::string name_;
  Iconv decode_;  // the charset to UTF-32LE
  Iconv encode_;  // UTF-32LE to UTF-8
};

// The characters of `utf8`, which is valid UTF-8.
std::u32string CodePoints(const std::string& utf8);

}  // namespace wordblit_fit

#endif
