// Lets the library's headers be read by C and C++ compilers alike: what
// lies between WORDBLIT_BEGIN_C and WORDBLIT_END_C has C linkage in C++,
// and a C compiler gets bool from <stdbool.h>. The C++-only forms (those
// taking std::string or overloaded) follow in `#ifdef __cplusplus`.
#ifndef WORDBLIT_UTIL_C_LINKAGE_H
#define WORDBLIT_UTIL_C_LINKAGE_H

#ifdef __cplusplus
#define WORDBLIT_BEGIN_C extern "C" {
#define WORDBLIT_END_C }
#else
#include <stdbool.h>
#define WORDBLIT_BEGIN_C
#define WORDBLIT_END_C
#endif

#endif
