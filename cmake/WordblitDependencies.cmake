# SDL 1.2 through CMake's FindSDL (imported target SDL::SDL) and SDL_ttf 2.0
# through FindSDL_ttf, falling back to pkg-config. Both end up as targets.
find_package(SDL 1.2 REQUIRED)

find_package(SDL_ttf QUIET)
if(SDL_TTF_FOUND)
  add_library(wordblit_sdl_ttf INTERFACE)
  target_include_directories(wordblit_sdl_ttf INTERFACE ${SDL_TTF_INCLUDE_DIRS})
  target_link_libraries(wordblit_sdl_ttf INTERFACE ${SDL_TTF_LIBRARIES})
  add_library(SDL_ttf::SDL_ttf ALIAS wordblit_sdl_ttf)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL_TTF REQUIRED IMPORTED_TARGET SDL_ttf)
  add_library(SDL_ttf::SDL_ttf ALIAS PkgConfig::SDL_TTF)
endif()
