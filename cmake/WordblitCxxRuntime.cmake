# The libraries the C++ compiler links by itself and the C compiler does not
# (for GCC: stdc++ and m), so that a C program can link the static library:
# WORDBLIT_CXX_RUNTIME_LIBRARIES, for the library's link interface (the CMake
# package) and WORDBLIT_CXX_RUNTIME_LINK_FLAGS, "-l" options for wordblit.pc.
set(WORDBLIT_CXX_RUNTIME_LIBRARIES ${CMAKE_CXX_IMPLICIT_LINK_LIBRARIES})
if(CMAKE_C_IMPLICIT_LINK_LIBRARIES)
  list(REMOVE_ITEM WORDBLIT_CXX_RUNTIME_LIBRARIES
    ${CMAKE_C_IMPLICIT_LINK_LIBRARIES})
endif()
set(WORDBLIT_CXX_RUNTIME_LINK_FLAGS "")
foreach(lib IN LISTS WORDBLIT_CXX_RUNTIME_LIBRARIES)
  string(APPEND WORDBLIT_CXX_RUNTIME_LINK_FLAGS " -l${lib}")
endforeach()
message(STATUS "C++ runtime for C users: ${WORDBLIT_CXX_RUNTIME_LIBRARIES}")
