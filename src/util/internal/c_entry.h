// The C entry points' guard: no C++ exception may cross into a C caller.
// Internal to the library; not installed.
#ifndef WORDBLIT_UTIL_INTERNAL_C_ENTRY_H
#define WORDBLIT_UTIL_INTERNAL_C_ENTRY_H

#include <SDL.h>

#include <cstddef>
#include <new>
#include <string>

#include "util/internal/error.h"

namespace wordblit::detail {

// Returns what `body` returns, or `refused`, with SDL's error set, when it
// throws (memory running out is the only exception the library can meet).
template <typename Result, typename Body>
Result GuardedForC(Result refused, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    SDL_OutOfMemory();
  } catch (...) {
    SDL_SetError("unexpected failure");
  }
  return refused;
}

// False, with SDL's error set naming `caller`, for a C caller's text that
// cannot be text: a null pointer with a length (null is only ever empty
// text), or a length longer than any std::string can hold.
inline bool TextGiven(const char* caller, const char* text,
                      std::size_t length) {
  if (text == nullptr && length != 0) {
    SetError("%s: no text but a length of %zu", caller, length);
    return false;
  }
  if (length > std::string().max_size()) {
    SetError("%s: a length of %zu bytes is more than a string can hold", caller,
             length);
    return false;
  }
  return true;
}

// The bytes a C caller gives as a pointer and a length, which may hold
// NULs. A null pointer is no text at all (empty); TextGiven refuses a null
// pointer with a length before this.
inline std::string TextOf(const char* text, std::size_t length) {
  return text == nullptr ? std::string() : std::string(text, length);
}

}  // namespace wordblit::detail

#endif
