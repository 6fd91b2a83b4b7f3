/*
 * Finds the column just past the rightmost 4-byte pixel whose top byte is nonzero, or 0 when there
 * is none.
 */
#include "ink.h"

#include <cstdint>
#include <cstring>

int InkedWidth(const void* pixels, int w, int h, int pitch) {
  int inked = 0;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = static_cast<const unsigned char*>(pixels) +
                               static_cast<long>(y) * pitch;
    // Columns left of the widest row so far cannot raise the result.
    for (int x = w - 1; x >= inked; --x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, row + 4 * x, sizeof pixel);
      if ((pixel >> 24) != 0) {
        inked = x + 1;
        break;
      }
    }
  }
  return inked;
}
