# The demo opens Fonts/Arial.ttf relative to its working directory. No font is
# kept in the sources: the build copies a TrueType file with Arial's metrics
# (Liberation Sans Regular, from Debian's fonts-liberation) to
# <build dir>/Fonts/Arial.ttf. WORDBLIT_FONT names any other TrueType file.
# The font is data copied at build time, so a cross build takes the build
# machine's, not one from the target's root.
find_file(WORDBLIT_FONT
  NAMES LiberationSans-Regular.ttf
  PATHS /usr/share/fonts/truetype/liberation
        /usr/share/fonts/truetype/liberation2
        /usr/share/fonts/liberation
        /usr/local/share/fonts
  NO_CMAKE_FIND_ROOT_PATH
  DOC "TrueType font the build places at Fonts/Arial.ttf")

if(NOT WORDBLIT_FONT OR NOT EXISTS "${WORDBLIT_FONT}")
  message(FATAL_ERROR
    "No font for Fonts/Arial.ttf: install Debian's fonts-liberation package "
    "(Liberation Sans Regular), or set -DWORDBLIT_FONT=/path/to/font.ttf")
endif()

set(WORDBLIT_BUILD_FONT "${CMAKE_BINARY_DIR}/Fonts/Arial.ttf")
configure_file("${WORDBLIT_FONT}" "${WORDBLIT_BUILD_FONT}" COPYONLY)
