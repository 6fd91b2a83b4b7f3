# SDL 1.2 through CMake's FindSDL (imported target SDL::SDL), SDL_ttf 2.0
# through FindSDL_ttf, falling back to pkg-config, and libunibreak (the
# Unicode line breaking of WB_BREAK_UNICODE) through pkg-config. All end up
# as imported targets, so that the exported wordblit::wordblit can name them.
#
# The build includes this file, and so does the installed package
# (wordblitConfig.cmake, where it lies beside the config). Inside
# find_package(wordblit) a missing dependency makes wordblit not found, with
# the reason in wordblit_NOT_FOUND_MESSAGE, and this file returns early; in
# the build it is an error.
include(CMakeFindDependencyMacro)

if(CMAKE_FIND_PACKAGE_NAME STREQUAL "wordblit")
  set(_wordblit_finding_package TRUE)
else()
  set(_wordblit_finding_package FALSE)
endif()

if(_wordblit_finding_package)
  find_dependency(SDL 1.2)
else()
  find_package(SDL 1.2 REQUIRED)
endif()

if(NOT TARGET SDL_ttf::SDL_ttf)
  find_package(SDL_ttf QUIET)
  if(SDL_TTF_FOUND)
    add_library(SDL_ttf::SDL_ttf INTERFACE IMPORTED)
    target_include_directories(SDL_ttf::SDL_ttf INTERFACE
      ${SDL_TTF_INCLUDE_DIRS})
    target_link_libraries(SDL_ttf::SDL_ttf INTERFACE ${SDL_TTF_LIBRARIES})
  else()
    if(_wordblit_finding_package)
      find_dependency(PkgConfig)
      pkg_check_modules(SDL_TTF QUIET IMPORTED_TARGET SDL_ttf)
      if(NOT SDL_TTF_FOUND)
        set(wordblit_NOT_FOUND_MESSAGE
          "SDL_ttf 2.0 was found neither by FindSDL_ttf nor by pkg-config")
        set(wordblit_FOUND FALSE)
        return()
      endif()
    else()
      find_package(PkgConfig REQUIRED)
      pkg_check_modules(SDL_TTF REQUIRED IMPORTED_TARGET SDL_ttf)
    endif()
    add_library(SDL_ttf::SDL_ttf INTERFACE IMPORTED)
    target_link_libraries(SDL_ttf::SDL_ttf INTERFACE PkgConfig::SDL_TTF)
  endif()
endif()

if(NOT TARGET libunibreak::libunibreak)
  if(_wordblit_finding_package)
    find_dependency(PkgConfig)
    pkg_check_modules(LIBUNIBREAK QUIET IMPORTED_TARGET libunibreak)
    if(NOT LIBUNIBREAK_FOUND)
      set(wordblit_NOT_FOUND_MESSAGE
        "libunibreak was not found by pkg-config")
      set(wordblit_FOUND FALSE)
      return()
    endif()
  else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(LIBUNIBREAK REQUIRED IMPORTED_TARGET libunibreak)
  endif()
  add_library(libunibreak::libunibreak INTERFACE IMPORTED)
  target_link_libraries(libunibreak::libunibreak INTERFACE
    PkgConfig::LIBUNIBREAK)
endif()
