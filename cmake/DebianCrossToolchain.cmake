# Toolchain for building with one of Debian's cross compilers against a
# sysroot of the target's Debian packages unpacked with dpkg-deb, and running
# the target's programs (tests, test discovery) under qemu-user.
# scripts/cross-test makes the sysroot and passes, with -D:
#
#   WORDBLIT_CROSS_TRIPLET  the target's GNU triplet, e.g. s390x-linux-gnu;
#                           the compilers are <triplet>-gcc and <triplet>-g++
#   WORDBLIT_CROSS_SYSROOT  the unpacked packages (lib/<triplet>, usr/...)
#   WORDBLIT_CROSS_QEMU     the qemu-user program for the target, e.g.
#                           qemu-s390x
#
# The cross compiler brings its own C library and C++ runtime for building;
# the sysroot gives the libraries to link with and the dynamic loader and
# libraries the programs run with (qemu -L). Headers and libraries are looked
# for in the sysroot only, programs on the host only.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
  WORDBLIT_CROSS_TRIPLET WORDBLIT_CROSS_SYSROOT WORDBLIT_CROSS_QEMU)

foreach(var IN ITEMS WORDBLIT_CROSS_TRIPLET WORDBLIT_CROSS_SYSROOT
                     WORDBLIT_CROSS_QEMU)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set (scripts/cross-test sets it)")
  endif()
endforeach()

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR
  "${WORDBLIT_CROSS_TRIPLET}")
set(CMAKE_LIBRARY_ARCHITECTURE ${WORDBLIT_CROSS_TRIPLET})
set(CMAKE_C_COMPILER ${WORDBLIT_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${WORDBLIT_CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH ${WORDBLIT_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The linker follows each shared library's own dependencies through these
# directories; libpulse keeps one of its libraries in a private directory.
set(_wordblit_rpath_link "")
foreach(dir IN ITEMS lib/${WORDBLIT_CROSS_TRIPLET}
                     usr/lib/${WORDBLIT_CROSS_TRIPLET}
                     usr/lib/${WORDBLIT_CROSS_TRIPLET}/pulseaudio)
  string(APPEND _wordblit_rpath_link
    " -Wl,-rpath-link,${WORDBLIT_CROSS_SYSROOT}/${dir}")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_wordblit_rpath_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_wordblit_rpath_link}")

set(CMAKE_CROSSCOMPILING_EMULATOR
  ${WORDBLIT_CROSS_QEMU} -L ${WORDBLIT_CROSS_SYSROOT})
