# shellcheck shell=bash disable=SC2154  # program and out: see below
# What the end-to-end tests of the demo and of the gallery share: a private
# Xvfb with a working directory that has Fonts/Arial.ttf and one that has
# none, starting the program and waiting for it to end, finding its window,
# and checking its exit status, its output and what its window shows.
# Sourced by the drivers after xsession.sh; bash only. Every wait is
# bounded, and the program and Xvfb are always stopped.
#
# The driver sets, before it calls e2e_begin:
#   program      the program under test
#   out          where screenshots and logs are kept for inspection
#   window_size  its window's size, WIDTHxHEIGHT (640x480 unless set)
# and, before it compares screens, puts the screen its window must show in
# $out/expected.bmp. When WORDBLIT_E2E_EXPECT_SDL is set, the program must
# have loaded its libSDL from a path containing that text (the runs on the
# SDL-2-based SDL 1.2 check that they really ran on it).

# How long the program may take to come up, to draw, and to end.
# shellcheck disable=SC2034  # END_SECONDS is the drivers'
readonly START_SECONDS=20 DRAW_SECONDS=10 END_SECONDS=10

window_size=${window_size:-640x480}
failures=0
program_pid=""
work=""

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# e2e_begin FONT: checks the tools, empties $out, makes $work/with-font (with
# FONT as Fonts/Arial.ttf) and $work/without-font, and starts Xvfb. The
# program, Xvfb and $work go when the driver exits.
e2e_begin() {
  local tool
  for tool in Xvfb xwininfo xdotool import compare identify; do
    command -v "$tool" >/dev/null ||
      { echo "missing $tool: run scripts/setup" >&2; exit 1; }
  done
  rm -rf "$out"
  mkdir -p "$out"
  work=$(mktemp -d)
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM HUP
  mkdir -p "$work/with-font/Fonts" "$work/without-font"
  cp "$1" "$work/with-font/Fonts/Arial.ttf"
  xsession_start_xvfb "$out"
  echo "Xvfb on $DISPLAY"
}

e2e_cleanup() {
  [[ -n "$program_pid" ]] && xsession_end "$program_pid"
  xsession_stop_xvfb
  rm -rf "$work"
}

# e2e_end: the driver's last word and exit status.
e2e_end() {
  if ((failures > 0)); then
    echo "$failures check(s) failed; screenshots and logs in $out" >&2
    exit 1
  fi
  echo "all checks passed"
}

# start_program DIR NAME [VAR=VALUE...]: starts the program in DIR with its
# output in $out/NAME.out and NAME.err; sets program_pid. The X11 driver is
# named so that an SDL_VIDEODRIVER from the caller's environment cannot take
# over.
start_program() {
  local dir=$1 name=$2
  shift 2
  (cd "$dir" && exec env SDL_VIDEODRIVER=x11 "$@" "$program") \
    >"$out/$name.out" 2>"$out/$name.err" &
  program_pid=$!
}

# finish_program SECONDS: sets program_status to the program's exit status
# once it has ended by itself within SECONDS; otherwise ends it with SIGKILL
# (SDL would turn SIGTERM into a quit event) and sets it to "stuck".
program_status=""
finish_program() {
  if xsession_wait "$program_pid" "$1"; then
    program_status=$XSESSION_STATUS
  else
    xsession_end "$program_pid"
    program_status=stuck
  fi
  program_pid=""
}

# expect_status NAME ACTUAL EXPECTED
expect_status() {
  [[ "$2" == "$3" ]] || fail "$1: status $2, expected $3"
}

# expect_one_line NAME FILE REGEX: FILE holds exactly one line matching REGEX.
expect_one_line() {
  local lines
  lines=$(wc -l <"$2")
  if [[ "$lines" -ne 1 ]] || ! grep -Eq -- "$3" "$2"; then
    fail "$1: expected one line matching '$3' in $(basename "$2"), got:"
    cat "$2" >&2
  fi
}

expect_empty() {
  if [[ -s "$2" ]]; then
    fail "$1: expected nothing in $(basename "$2"), got:"
    cat "$2" >&2
  fi
}

check_no_font() {
  echo "-- no Fonts/Arial.ttf in the working directory"
  start_program "$work/without-font" no-font
  finish_program "$START_SECONDS"
  expect_status no-font "$program_status" 2
  # The path, then SDL_ttf's reason.
  expect_one_line no-font "$out/no-font.err" 'Fonts/Arial\.ttf.*: [^ ]'
  expect_empty no-font "$out/no-font.out"
}

# await_window NAME: waits for the window of the program started as NAME
# and sets window_id, window_x and window_y. On failure ends the program and
# returns 1.
window_id="" window_x="" window_y=""
await_window() {
  local window
  if ! window=$(xsession_find_window "$program_pid" "$START_SECONDS" \
    "$window_size"); then
    finish_program 0
    fail "$1: no $window_size window appeared (status $program_status)"
    cat "$out/$1.err" >&2
    return 1
  fi
  read -r window_id window_x window_y <<<"$window"
  echo "window $window_id at ($window_x, $window_y)"
}

check_loaded_sdl() {
  local loaded
  loaded=$(awk '$NF ~ /libSDL-1\.2/ { print $NF }' "/proc/$program_pid/maps" |
    sort -u)
  echo "$(basename "$program") runs on $loaded"
  if [[ -n "${WORDBLIT_E2E_EXPECT_SDL:-}" &&
    "$loaded" != *"$WORDBLIT_E2E_EXPECT_SDL"* ]]; then
    fail "loaded '$loaded', expected a libSDL from $WORDBLIT_E2E_EXPECT_SDL"
  fi
}

# screen_differs NAME: number of pixels in which a screenshot of the window
# differs from the expected screen; the screenshot is $out/NAME.png.
screen_differs() {
  xsession_capture "$window_x" "$window_y" "$out/$1.png" "$window_size" ||
    { echo $((${window_size%x*} * ${window_size#*x})); return; }
  # compare prints the count on standard error and exits 1 when they differ;
  # only that count is kept.
  # shellcheck disable=SC2069
  timeout 10 compare -metric AE "$out/expected.bmp" "$out/$1.png" \
    "$out/$1-diff.png" 2>&1 >/dev/null || true
}

# wait_for_screen NAME: polls screenshots ($out/NAME.png) until the window
# shows the expected screen or DRAW_SECONDS pass.
wait_for_screen() {
  local deadline=$((SECONDS + DRAW_SECONDS)) differ
  while :; do
    differ=$(screen_differs "$1")
    [[ "$differ" == 0 ]] && return 0
    ((SECONDS < deadline)) || break
    sleep 0.2
  done
  fail "$1: the window differs from the expected screen in $differ pixels" \
    "(see $out/$1.png, expected.bmp, $1-diff.png)"
  return 1
}

# press_key KEY: presses KEY in the window. With no window manager the key
# goes to the window under the pointer.
press_key() {
  timeout 10 xdotool mousemove --window "$window_id" 320 240 key "$1" ||
    fail "xdotool could not press $1"
}
