// What the fuzz targets share: owned surfaces and a reader that turns the
// input bytes into the values a target needs.
#ifndef WORDBLIT_FUZZ_FUZZ_INPUT_H
#define WORDBLIT_FUZZ_FUZZ_INPUT_H

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/display.h"
#include "gfx/internal/surface_ptr.h"

using wordblit::detail::SurfacePtr;

// Reads the input front to back; past the end it yields 0 (and Rest()
// an empty string).
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  int Int16() {
    const int low = Byte();
    return static_cast<std::int16_t>(low | Byte() << 8);
  }
  Uint32 Word() {
    Uint32 value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | Byte();
    return value;
  }
  SDL_Rect Rect() {
    const int x = Int16(), y = Int16(), w = Int16(), h = Int16();
    return MakeRect(x, y, w, h);
  }
  bool AtEnd() const { return pos_ >= size_; }
  // The next `count` bytes (fewer at the end).
  std::string Text(std::size_t count) {
    const std::size_t start = pos_ < size_ ? pos_ : size_;
    const std::size_t n = count < size_ - start ? count : size_ - start;
    pos_ = start + n;
    return std::string(reinterpret_cast<const char*>(data_) + start, n);
  }
  // Every byte not read yet.
  std::string Rest() {
    const std::size_t start = pos_ < size_ ? pos_ : size_;
    pos_ = size_;
    return std::string(reinterpret_cast<const char*>(data_) + start,
                       size_ - start);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

#endif
