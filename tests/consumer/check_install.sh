#!/usr/bin/env bash
# Installs an already-built wordblit into a fresh temporary prefix and uses it
# from outside the source tree, as its users do:
#  - the installed layout holds the library, the demo, the umbrella header,
#    the CMake package and wordblit.pc; each installed header compiles on its
#    own and the umbrella header includes every one of them; no internal
#    header is installed, and no installed header names an internal;
#  - this directory's consumer program is copied out of the tree and built once with CMake
#    (find_package(wordblit), CMAKE_PREFIX_PATH=<prefix>) and once with
#    pkg-config (PKG_CONFIG_PATH=<prefix>/<libdir>/pkgconfig), and each build
#    renders a text with Wordblit and checks it.
#
#   check_install.sh BUILD_DIR LIBDIR FONT WORK_PARENT
#
# BUILD_DIR is the built project, LIBDIR its CMAKE_INSTALL_LIBDIR (relative to
# the prefix), FONT a TrueType font, WORK_PARENT where the temporary prefix
# and builds go. They are removed when everything passes and kept for
# inspection otherwise. CXX names the compiler (default g++);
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
  for f in bin/wordblit-demo bin/wordblit-gallery "$libdir/libwordblit.a" \
    include/wordblit/wordblit.h include/wordblit/gfx/display.h \
    include/wordblit/text/wordblit.h \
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
  found=$(grep -rlE 'pixel_access|SurfacePtr|SurfaceDeleter|text_block|internal/' \
    "$prefix/include" || true)
  [[ -z "$found" ]] || fail "installed headers name internals: $found"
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
    step "header-${header//\//_}" "$cxx" -std=c++17 -Wall -Wextra \
      "${cflags[@]}" -fsyntax-only -x c++ - <<<"#include <$header>" || true
    [[ "$header" == wordblit/wordblit.h ]] ||
      grep -qxF "$prefix/include/$header" <<<"$included" ||
      fail "<wordblit/wordblit.h> does not include <$header>"
  done < <(find "$prefix/include/wordblit" -name '*.h' | sort)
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

with_cmake() {
  step cmake-configure cmake -S "$here" -B "$work/cmake-build" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="${extra_flags[*]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo ||
    return 0
  grep -qF "from $prefix/" "$work/cmake-configure.log" ||
    fail "find_package(wordblit) did not take the package from $prefix"
  step cmake-build cmake --build "$work/cmake-build" || return 0
  run_consumer CMake "$work/cmake-build/wordblit_consumer"
}

with_pkg_config() {
  local flags
  read -r -a flags <<<"$(pkg-config --cflags --libs wordblit)"
  step pkg-config-build "$cxx" -std=c++17 -Wall -Wextra "${extra_flags[@]}" \
    "$here/consumer.cpp" -o "$work/pkg-config-consumer" "${flags[@]}" ||
    return 0
  run_consumer pkg-config "$work/pkg-config-consumer"
}

# The consumer is built from a copy outside the source tree.
mkdir "$work/consumer"
cp "$here/CMakeLists.txt" "$here/consumer.cpp" "$work/consumer/"
here=$work/consumer

step install cmake --install "$build" --prefix "$prefix" || {
  echo "kept for inspection: $work" >&2
  exit 1
}
check_layout
check_no_internals
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
if step pkg-config-find pkg-config --exists --print-errors wordblit; then
  check_headers
  with_pkg_config
fi
with_cmake

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s); kept for inspection: $work" >&2
  exit 1
fi
rm -rf "$work"
echo "PASS: installed package used with CMake and with pkg-config"
