# cmake --install: the static library, the demo, the gallery, the
# wordblit-fit tool, and the public headers under
# <prefix>/include/wordblit with their subfolders (gfx/, text/, util/), the
# umbrella header wordblit.h, so that a program writes
# #include <wordblit/wordblit.h>, and text.h, the text API without the
# helpers' unprefixed names. Every *.h in src/gfx, src/text and src/util
# is installed (the install_consumer test wants each one in the umbrella
# header) except those in their internal/ folders and in src/text's folders
# (unicode/, glyphs/, ...), which hold what only the library's own code uses; headers that include each other do so with
# relative paths, so they work from there as they do from src/.
#
# For consumers:
#   CMake       find_package(wordblit CONFIG REQUIRED), target
#               wordblit::wordblit, from <libdir>/cmake/wordblit/
#   pkg-config  pkg-config --cflags --libs wordblit, from
#               <libdir>/pkgconfig/wordblit.pc
# Both bring SDL 1.2 and SDL_ttf with them: the CMake package finds them with
# the build's own WordblitDependencies.cmake, installed beside its config, and
# wordblit.pc requires the pkg-config modules sdl and SDL_ttf. Both locate
# the prefix from where they lie, so the installed tree may be moved
# (cmake --install <build> --prefix <dir> works without reconfiguring).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(WORDBLIT_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/wordblit")
set(WORDBLIT_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

set(_wordblit_src "${PROJECT_SOURCE_DIR}/src")
set(_wordblit_gen "${PROJECT_BINARY_DIR}/wordblit-package")

# <prefix>/include for consumers: headers are reached as <wordblit/...>.
target_include_directories(wordblit PUBLIC
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS wordblit EXPORT wordblitTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS wordblit-demo wordblit-gallery wordblit-fit
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES "${_wordblit_src}/wordblit.h" "${_wordblit_src}/text.h"
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/wordblit)
install(DIRECTORY "${_wordblit_src}/gfx" "${_wordblit_src}/text"
                  "${_wordblit_src}/util"
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/wordblit
  FILES_MATCHING PATTERN "*.h"
  PATTERN "internal" EXCLUDE
  # The text code's own folders hold no interface of the library.
  PATTERN "unicode" EXCLUDE PATTERN "glyphs" EXCLUDE PATTERN "styled" EXCLUDE
  PATTERN "lines" EXCLUDE PATTERN "paint" EXCLUDE PATTERN "layout" EXCLUDE
  PATTERN "cache" EXCLUDE PATTERN "field" EXCLUDE)

# The CMake package.
install(EXPORT wordblitTargets
  NAMESPACE wordblit::
  DESTINATION ${WORDBLIT_INSTALL_CMAKEDIR})
configure_package_config_file(
  "${PROJECT_SOURCE_DIR}/cmake/wordblitConfig.cmake.in"
  "${_wordblit_gen}/wordblitConfig.cmake"
  INSTALL_DESTINATION ${WORDBLIT_INSTALL_CMAKEDIR})
write_basic_package_version_file(
  "${_wordblit_gen}/wordblitConfigVersion.cmake"
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  "${_wordblit_gen}/wordblitConfig.cmake"
  "${_wordblit_gen}/wordblitConfigVersion.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/WordblitDependencies.cmake"
  DESTINATION ${WORDBLIT_INSTALL_CMAKEDIR})

# The pkg-config file. Its prefix is found relative to the file itself
# (${pcfiledir}) unless the install directories are absolute paths.
set(_wordblit_pc_includedir "${CMAKE_INSTALL_INCLUDEDIR}")
set(_wordblit_pc_libdir "${CMAKE_INSTALL_LIBDIR}")
if(IS_ABSOLUTE "${WORDBLIT_INSTALL_PKGCONFIGDIR}")
  set(WORDBLIT_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH _wordblit_pc_up
    "/prefix/${WORDBLIT_INSTALL_PKGCONFIGDIR}" "/prefix")
  string(REGEX REPLACE "/$" "" _wordblit_pc_up "${_wordblit_pc_up}")
  set(WORDBLIT_PC_PREFIX "\${pcfiledir}/${_wordblit_pc_up}")
endif()
foreach(dir includedir libdir)
  if(IS_ABSOLUTE "${_wordblit_pc_${dir}}")
    set(WORDBLIT_PC_${dir} "${_wordblit_pc_${dir}}")
  else()
    set(WORDBLIT_PC_${dir} "\${prefix}/${_wordblit_pc_${dir}}")
  endif()
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/cmake/wordblit.pc.in"
  "${_wordblit_gen}/wordblit.pc" @ONLY)
install(FILES "${_wordblit_gen}/wordblit.pc"
  DESTINATION ${WORDBLIT_INSTALL_PKGCONFIGDIR})
