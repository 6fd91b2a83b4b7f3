/*
 * Formats messages in a fixed buffer before SDL sees them, and saves SDL's error text at
 * construction for Succeeded to put back.
 */
#include "util/internal/error.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace wordblit::detail {

void SetError(const char* format, ...) {
  char message[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  SDL_SetError("%s", message);
}

ErrorTextKeeper::ErrorTextKeeper() {
  std::strncpy(text_, SDL_GetError(), sizeof text_ - 1);
  text_[sizeof text_ - 1] = '\0';
}

void ErrorTextKeeper::Succeeded() const {
  const char* now = SDL_GetError();
  // Equality in the first 255 bytes counts as unchanged, so a longer untouched text stays whole.
  if (std::strncmp(now, text_, sizeof text_ - 1) == 0) return;
  if (text_[0] == '\0') {
    SDL_ClearError();
  } else {
    SDL_SetError("%s", text_);
  }
}

}  // namespace wordblit::detail
