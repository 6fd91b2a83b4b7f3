#!/usr/bin/env bash
# Installs an already-built wordblit into a fresh temporary prefix and uses it
# from outside the source tree, as its users do:
#  - the installed layout holds the library, the demo, the gallery,
#    wordblit-fit, the umbrella header, the CMake package and wordblit.pc;
#    each installed header compiles on its own and the umbrella header
#    includes every one of them; no internal header is installed, and no
#    installed header names an internal;
#  - every global symbol the library defines is a name its installed
#    headers declare, or lies in the library's own namespace (wordblit::)
#    or the C++ runtime's (std::), so that a program's own names cannot
#    collide with the library's internals;
#  - every installed header compiles alone as C99, as C++17 and as C++20
#    with -Wall -Wextra -pedantic and no warning;
#  - <wordblit/text.h>, the text API alone, includes none of the helpers'
#    headers (only text.h, text/ and util/c_linkage.h of the library's);
#  - this directory's C++ consumer program and the C one in c/ are copied
#    out of the tree and each built once with CMake (find_package(wordblit),
#    CMAKE_PREFIX_PATH=<prefix>; the C one in a C-only project) and with
#    pkg-config (PKG_CONFIG_PATH=<prefix>/<libdir>/pkgconfig; the C one
#    with gcc, with and without --static), and each build runs and checks
#    its results;
#  - so are text_only.cpp (C++20) and c/text_only.c (C99), games that
#    define the helpers' names themselves (SCREEN_WIDTH, GetPixel,
#    MakeRect, COLOR_RED, IntToString, ...) and include <wordblit/text.h>,
#    with -Werror: they compile, and they link, since the text code pulls
#    in none of the helpers' objects (checked too in the C build's link
#    map: no object named after a helper header).
#
#   check_install.sh BUILD_DIR LIBDIR FONT WORK_PARENT
#
# BUILD_DIR is the built project, LIBDIR its CMAKE_INSTALL_LIBDIR (relative to
# the prefix), FONT a TrueType font, WORK_PARENT where the temporary prefix
# and builds go. They are removed when everything passes and kept for
# inspection otherwise. CXX and CC name the compilers (default g++ and gcc);
# WORDBLIT_CONSUMER_FLAGS holds extra compile and link flags the library's
# own build needs in its users (the sanitizers, for instance). The programs
# run on SDL's dummy video driver.
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 BUILD_DIR LIBDIR FONT WORK_PARENT" >&2
  exit 2
fi
build=$(realpath "$1") libdir=$2 font=$(realpath "$3")
mkdir -p "$4"
work=$(mktemp -d "$(realpath "$4")/consumer-check.XXXXXX")
here=$(cd "$(dirname "$0")" && pwd)
cxx=${CXX:-g++}
cc=${CC:-gcc}
read -r -a extra_flags <<<"${WORDBLIT_CONSUMER_FLAGS:-}"
export SDL_VIDEODRIVER=dummy

prefix=$work/prefix
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# step NAME COMMAND...: runs the command with its output in NAME.log, shown
# when it fails.
step() {
  local name=$1
  shift
  if ! "$@" >"$work/$name.log" 2>&1; then
    cat "$work/$name.log" >&2
    fail "$name: $*"
    return 1
  fi
}

check_layout() {
  local f
  for f in bin/wordblit-demo bin/wordblit-gallery bin/wordblit-fit \
    "$libdir/libwordblit.a" include/wordblit/wordblit.h \
    include/wordblit/gfx/display.h include/wordblit/gfx/rect_tests.h \
    include/wordblit/gfx/pixels.h include/wordblit/gfx/collision.h \
    include/wordblit/text/wordblit.h include/wordblit/text/wordblit_box.h \
    include/wordblit/text/wordblit_cache.h \
    include/wordblit/text/wordblit_field.h \
    include/wordblit/text/wordblit_layout.h \
    include/wordblit/text/wordblit_style.h \
    include/wordblit/text/wordblit_glyphs.h \
    include/wordblit/util/string_helpers.h include/wordblit/util/c_linkage.h \
    "$libdir/cmake/wordblit/wordblitConfig.cmake" \
    "$libdir/cmake/wordblit/wordblitConfigVersion.cmake" \
    "$libdir/pkgconfig/wordblit.pc"; do
    [[ -f "$prefix/$f" ]] || fail "not installed: $f"
  done
}

# The installed headers declare the interface only: no internal header is
# installed and none names the library's internals.
check_no_internals() {
  local found
  found=$(find "$prefix/include" -path '*/internal*' -print)
  [[ -z "$found" ]] || fail "internal headers installed: $found"
  found=$(find "$prefix/include/wordblit/text" -mindepth 1 -type d -print)
  [[ -z "$found" ]] || fail "the text code's own folders installed: $found"
  found=$(grep -rlE 'pixel_access|SurfacePtr|SurfaceDeleter|wordblit::detail|internal/' \
    "$prefix/include" || true)
  [[ -z "$found" ]] || fail "installed headers name internals: $found"
}

# The outermost name a (mangled) symbol belongs to: a C name as it is, the
# first component of a C++ name (its namespace or class, or the function
# itself), "std" for the C++ runtime's.
symbol_owner() {
  local s=$1 length
  if [[ $s != _Z* ]]; then
    echo "$s"
    return
  fi
  s=${s#_Z}
  s=${s#T[ISV]}  # typeinfo, its name, vtable
  s=${s#GV}      # guard variable
  # An entity local to a function (to a lambda in one, ...): that function.
  while [[ $s == Z* ]]; do s=${s#Z}; done

  s=${s#N}
  while [[ $s == [KVrRO]* ]]; do s=${s:1}; done
  if [[ $s == S* ]]; then
    echo std
  elif [[ $s =~ ^([0-9]+) ]]; then
    length=${BASH_REMATCH[1]}
    s=${s:${#length}}
    echo "${s:0:length}"
  else
    echo "unreadable:$1"
  fi
}

# Every global symbol the archive defines is documented or the library's own.
check_exported_symbols() {
  local declared symbol owner bad=()
  declared=$(grep -rhoE '\b[A-Za-z_][A-Za-z0-9_]*\b' "$prefix/include/wordblit" |
    sort -u)
  while read -r symbol; do
    # The compiler's own: exception tables, and what the sanitizers add.
    [[ $symbol == DW.ref.* || $symbol == __odr_asan.* || $symbol == __asan_* ||
      $symbol == __sancov_* ]] && continue
    owner=$(symbol_owner "$symbol")
    case "$owner" in
      wordblit | std | __gnu_cxx) continue ;;
    esac
    grep -qxF "$owner" <<<"$declared" || bad+=("$symbol")
  done < <(nm --defined-only -g "$prefix/$libdir/libwordblit.a" 2>/dev/null |
    awk 'NF == 3 && $2 ~ /^[TDBRWVi]$/ {print $3}' | sort -u)
  [[ ${#bad[@]} -eq 0 ]] ||
    fail "global symbols that are neither documented nor in wordblit::: ${bad[*]}"
}

# Every installed header compiles alone, and the umbrella header pulls in
# every installed header.
check_headers() {
  local cflags header included
  read -r -a cflags <<<"$(pkg-config --cflags wordblit)"
  included=$("$cxx" -std=c++17 "${cflags[@]}" -MM -x c++ - \
    <<<"#include <wordblit/wordblit.h>" | tr -s ' \\\n' '\n' |
    grep -F "/include/wordblit/" | xargs realpath -m)
  while IFS= read -r header; do
    header=${header#"$prefix/include/"}
    # A declaration after the header: a C translation unit may not be empty.
    step "header-${header//\//_}" "$cxx" -std=c++17 -Wall -Wextra -pedantic \
      -Werror "${cflags[@]}" -fsyntax-only -x c++ - \
      <<<"#include <$header>"$'\n'"typedef int header_check;" || true
    step "header-cxx20-${header//\//_}" "$cxx" -std=c++20 -Wall -Wextra \
      -pedantic -Werror "${cflags[@]}" -fsyntax-only -x c++ - \
      <<<"#include <$header>"$'\n'"typedef int header_check;" || true
    step "c-header-${header//\//_}" "$cc" -std=c99 -Wall -Wextra -pedantic \
      -Werror "${cflags[@]}" -fsyntax-only -x c - \
      <<<"#include <$header>"$'\n'"typedef int header_check;" || true
    [[ "$header" == wordblit/wordblit.h ]] ||
      grep -qxF "$prefix/include/$header" <<<"$included" ||
      fail "<wordblit/wordblit.h> does not include <$header>"
  done < <(find "$prefix/include/wordblit" -name '*.h' | sort)
}

# <wordblit/text.h> brings the text headers and c_linkage.h only, none of
# the helpers'.
check_text_header() {
  local cflags header
  read -r -a cflags <<<"$(pkg-config --cflags wordblit)"
  while IFS= read -r header; do
    case "${header#"$prefix/include/wordblit/"}" in
      text.h | text/*.h | util/c_linkage.h) ;;
      *) fail "<wordblit/text.h> includes the helpers' $header" ;;
    esac
  done < <("$cxx" -std=c++17 "${cflags[@]}" -MM -x c++ - \
    <<<"#include <wordblit/text.h>" | tr -s ' \\\n' '\n' |
    grep -F "/include/wordblit/" | xargs realpath -m)
}

# The archive members a link map says were pulled in: none may be a
# helper's object, named after a helper header (gfx/*.h, util/*.h).
check_no_helper_objects() {
  local map=$1 member helper
  while IFS= read -r member; do
    for helper in "$prefix"/include/wordblit/gfx/*.h \
      "$prefix"/include/wordblit/util/*.h; do
      helper=$(basename "$helper" .h)
      [[ "$member" != "$helper.cpp.o" ]] ||
        fail "linking the text API alone pulled in the helpers' $member"
    done
  done < <(awk '/^Archive member included/ { on = 1; next }
                /^(Discarded input sections|Allocating common symbols|Memory map)/ { on = 0 }
                on' "$map" | grep -o 'libwordblit\.a([^)]*)' |
    sed 's/^libwordblit\.a(//; s/)$//' | sort -u)
}

run_consumer() {
  local how=$1 program=$2 out
  if out=$("$program" "$font" 2>&1); then
    echo "$how: $out"
  else
    echo "$out" >&2
    fail "the consumer built with $how failed"
  fi
}

# with_cmake NAME SOURCE_DIR PROGRAM...: configures and builds the project
# in SOURCE_DIR against the installed package and runs each PROGRAM from it.
with_cmake() {
  local name=$1 dir=$2 program
  shift 2
  step "$name-configure" cmake -S "$dir" -B "$work/$name-build" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_FLAGS="${extra_flags[*]}" \
    -DCMAKE_C_FLAGS="${extra_flags[*]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo ||
    return 0
  grep -qF "from $prefix/" "$work/$name-configure.log" ||
    fail "find_package(wordblit) did not take the package from $prefix"
  step "$name-build" cmake --build "$work/$name-build" || return 0
  for program in "$@"; do
    run_consumer "$name" "$work/$name-build/$program"
  done
}

# with_pkg_config NAME COMPILER SOURCE PKG_CONFIG_OPTIONS...: builds SOURCE
# with the compiler (its language flags come with COMPILER) and the flags
# pkg-config gives, and runs it.
with_pkg_config() {
  local name=$1 compiler=$2 source=$3 flags
  shift 3
  read -r -a flags <<<"$(pkg-config --cflags --libs "$@" wordblit)"
  read -r -a compiler <<<"$compiler"
  step "$name-build" "${compiler[@]}" -Wall -Wextra -pedantic \
    "${extra_flags[@]}" "$source" -o "$work/$name" "${flags[@]}" || return 0
  run_consumer "$name" "$work/$name"
}

# The consumers are built from copies outside the source tree.
mkdir -p "$work/consumer/c"
cp "$here/CMakeLists.txt" "$here/consumer.cpp" "$here/text_only.cpp" \
  "$work/consumer/"
cp "$here/c/CMakeLists.txt" "$here/c/consumer.c" "$here/c/text_only.c" \
  "$work/consumer/c/"
here=$work/consumer

step install cmake --install "$build" --prefix "$prefix" || {
  echo "kept for inspection: $work" >&2
  exit 1
}
check_layout
check_no_internals
check_exported_symbols
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
if step pkg-config-find pkg-config --exists --print-errors wordblit; then
  check_headers
  with_pkg_config pkg-config "$cxx -std=c++17" "$here/consumer.cpp"
  with_pkg_config pkg-config-c "$cc -std=c99" "$here/c/consumer.c"
  with_pkg_config pkg-config-c-static "$cc -std=c99" "$here/c/consumer.c" \
    --static
  check_text_header
  with_pkg_config pkg-config-text "$cxx -std=c++20 -Werror" \
    "$here/text_only.cpp"
  with_pkg_config pkg-config-text-c \
    "$cc -std=c99 -Werror -Wl,-Map,$work/text-c.map" "$here/c/text_only.c"
  if [[ -f "$work/text-c.map" ]]; then
    check_no_helper_objects "$work/text-c.map"
  else
    fail "no link map of the C text consumer"
  fi
fi
with_cmake cmake "$here" wordblit_consumer wordblit_text_consumer
with_cmake cmake-c "$here/c" wordblit_c_consumer wordblit_c_text_consumer

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s); kept for inspection: $work" >&2
  exit 1
fi
rm -rf "$work"
echo "PASS: installed package used with CMake and with pkg-config"
