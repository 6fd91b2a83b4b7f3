// SDL's error text: set from a printf-style message, and kept as a call
// found it when the call succeeds. Internal to the library; not installed.
#ifndef WORDBLIT_UTIL_INTERNAL_ERROR_H
#define WORDBLIT_UTIL_INTERNAL_ERROR_H

namespace wordblit::detail {

// SDL's error text as a call found it, to give back when the call
// succeeds: SDL's own queries and blits may overwrite it on their way (the
// SDL-2-based SDL 1.2 sets one when asked for a colour key a surface does
// not have). A call that fails leaves its reason instead. Copies the text
// into a buffer of its own (no allocation); a longer text than it holds is
// given back cut short.
class ErrorTextKeeper {
 public:
  ErrorTextKeeper();
  ErrorTextKeeper(const ErrorTextKeeper&) = delete;
  ErrorTextKeeper& operator=(const ErrorTextKeeper&) = delete;
  // The call succeeded: SDL's error text becomes what it was again.
  void Succeeded() const;

 private:
  char text_[256];
};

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
