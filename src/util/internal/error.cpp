/*
 * Formats into 256 bytes, cutting longer messages, and passes the result through "%s" so its
 * percent signs stay literal.
 */
#include "util/internal/error.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>

namespace wordblit::detail {

void SetError(const char* format, ...) {
  char message[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  SDL_SetError("%s", message);
}

}  // namespace wordblit::detail
