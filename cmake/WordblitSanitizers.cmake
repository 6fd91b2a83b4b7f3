# Instrumented builds.
#
# WORDBLIT_SANITIZE: library, demo and tests with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report ends the program (no recovery) and
# frame pointers are kept for readable stacks. Configure it in its own build
# directory, e.g. cmake -S . -B build-asan -DWORDBLIT_SANITIZE=ON.
#
# WORDBLIT_FUZZ: the libFuzzer targets in fuzz/ (clang only). The library is
# instrumented for coverage as well as with ASan and UBSan, e.g.
#   CXX=clang++ cmake -S . -B build-fuzz -DWORDBLIT_FUZZ=ON -DBUILD_TESTING=OFF
option(WORDBLIT_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(WORDBLIT_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

set(WORDBLIT_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)

if(WORDBLIT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "WORDBLIT_FUZZ needs clang: configure with CXX=clang++")
  endif()
  add_compile_options(${WORDBLIT_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=address,undefined)
elseif(WORDBLIT_SANITIZE)
  add_compile_options(${WORDBLIT_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
