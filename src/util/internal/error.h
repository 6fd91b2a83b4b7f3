// SDL's error text, set from a printf-style message. Internal to the
// library; not installed.
#ifndef WORDBLIT_UTIL_INTERNAL_ERROR_H
#define WORDBLIT_UTIL_INTERNAL_ERROR_H

namespace wordblit::detail {

// Formats the message with the C library's printf rules and hands the
// result to SDL_SetError as one string: classic SDL 1.2's own formatting
// knows no length modifiers (%lu, %lld and %zu come out garbled), and keeps
// at most 127 bytes of a string argument, so messages stay short.
void SetError(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace wordblit::detail

#endif
