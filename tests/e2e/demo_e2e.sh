#!/usr/bin/env bash
# End-to-end test of the real demo in a private Xvfb server:
#  - with a display driver that does not exist it reports SDL's error on
#    standard output and ends with status 255;
#  - without Fonts/Arial.ttf it ends by itself, with one line on standard
#    error naming the font, and status 2;
#  - with the font, its 640x480 window shows exactly the screen composed from
#    the bare SDL_ttf calls, mouse motion and clicks leave it running and
#    waiting, and a key press ends it with status 0.
#
#   demo_e2e.sh DEMO COMPOSE FONT OUTDIR
#
# DEMO is wordblit-demo, COMPOSE the e2e_compose_screen tool, FONT the font
# to install as Fonts/Arial.ttf, OUTDIR where screenshots and logs are kept
# for inspection. When WORDBLIT_E2E_EXPECT_SDL is set, the demo must have
# loaded its libSDL from a path containing that text (the run on the
# SDL-2-based SDL 1.2 checks that it really ran on it).
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 DEMO COMPOSE FONT OUTDIR" >&2
  exit 2
fi
demo=$(realpath "$1") compose=$(realpath "$2") font=$(realpath "$3")
out=$(realpath -m "$4")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xsession.sh
source "$here/xsession.sh"

# How long the demo may take to come up, to draw, and to end.
readonly START_SECONDS=20 DRAW_SECONDS=10 END_SECONDS=10

failures=0
demo_pid=""

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in Xvfb xwininfo xdotool import compare; do
  command -v "$tool" >/dev/null ||
    { echo "missing $tool: run scripts/setup" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
cleanup() {
  [[ -n "$demo_pid" ]] && xsession_end "$demo_pid"
  xsession_stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

mkdir -p "$work/with-font/Fonts" "$work/without-font"
cp "$font" "$work/with-font/Fonts/Arial.ttf"

xsession_start_xvfb "$out"
echo "Xvfb on $DISPLAY"

# start_demo DIR NAME [VAR=VALUE...]: starts the demo in DIR with its output
# in OUTDIR/NAME.out and NAME.err; sets demo_pid. The X11 driver is named so
# that an SDL_VIDEODRIVER from the caller's environment cannot take over.
start_demo() {
  local dir=$1 name=$2
  shift 2
  (cd "$dir" && exec env SDL_VIDEODRIVER=x11 "$@" "$demo") \
    >"$out/$name.out" 2>"$out/$name.err" &
  demo_pid=$!
}

# finish_demo SECONDS: sets demo_status to the demo's exit status once it
# has ended by itself within SECONDS; otherwise ends it with SIGKILL and sets
# it to "stuck".
demo_status=""
finish_demo() {
  if xsession_wait "$demo_pid" "$1"; then
    demo_status=$XSESSION_STATUS
  else
    xsession_end "$demo_pid"
    demo_status=stuck
  fi
  demo_pid=""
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

check_no_such_driver() {
  echo "-- a video driver that does not exist"
  start_demo "$work/with-font" no-driver SDL_VIDEODRIVER=nosuchdriver
  finish_demo "$END_SECONDS"
  expect_status no-driver "$demo_status" 255
  expect_one_line no-driver "$out/no-driver.out" \
    '^Could not initialize SDL: .+\.$'
}

check_no_font() {
  echo "-- no Fonts/Arial.ttf in the working directory"
  start_demo "$work/without-font" no-font
  finish_demo "$START_SECONDS"
  expect_status no-font "$demo_status" 2
  # The path, then SDL_ttf's reason.
  expect_one_line no-font "$out/no-font.err" 'Fonts/Arial\.ttf.*: [^ ]'
  expect_empty no-font "$out/no-font.out"
}

check_loaded_sdl() {
  local loaded
  loaded=$(awk '$NF ~ /libSDL-1\.2/ { print $NF }' "/proc/$demo_pid/maps" |
    sort -u)
  echo "demo runs on $loaded"
  if [[ -n "${WORDBLIT_E2E_EXPECT_SDL:-}" &&
    "$loaded" != *"$WORDBLIT_E2E_EXPECT_SDL"* ]]; then
    fail "demo loaded '$loaded', expected a libSDL from $WORDBLIT_E2E_EXPECT_SDL"
  fi
}

# screen_differs X Y NAME: number of pixels in which a screenshot of the
# window at (X, Y) differs from the expected screen; the screenshot is
# OUTDIR/NAME.png.
screen_differs() {
  xsession_capture "$1" "$2" "$out/$3.png" || { echo 307200; return; }
  # compare prints the count on standard error and exits 1 when they differ;
  # only that count is kept.
  # shellcheck disable=SC2069
  timeout 10 compare -metric AE "$out/expected.bmp" "$out/$3.png" \
    "$out/$3-diff.png" 2>&1 >/dev/null || true
}

# report_regions NAME: how many pixels differ inside each sample's rectangle,
# to tell which sample is wrong.
report_regions() {
  local name rect
  while read -r name rect; do
    echo "  $name ($rect): $(timeout 10 compare -metric AE \
      "$out/expected.bmp[$rect]" "$out/$1.png[$rect]" null: 2>&1) differ" >&2
  done <"$out/samples.txt"
}

# wait_for_screen X Y: polls screenshots until the window shows the expected
# screen or DRAW_SECONDS pass.
wait_for_screen() {
  local deadline=$((SECONDS + DRAW_SECONDS)) differ
  while :; do
    differ=$(screen_differs "$1" "$2" window)
    [[ "$differ" == 0 ]] && return 0
    ((SECONDS < deadline)) || break
    sleep 0.2
  done
  fail "window differs from the composed screen in $differ pixels" \
    "(see $out/window.png, expected.bmp, window-diff.png)"
  report_regions window
  return 1
}

# Mouse motion, button presses and releases and the wheel over the window:
# none of them may end the demo.
send_mouse_events() {
  local id=$1
  timeout 10 xdotool mousemove --sync --window "$id" 10 10 \
    mousemove --window "$id" 320 240 mousemove --window "$id" 630 470 \
    mousemove --window "$id" 320 240 \
    click 1 click 2 click 3 click 4 click 5 \
    mousedown 1 mousemove_relative 5 5 mouseup 1
}

check_window() {
  echo "-- the window, the mouse and a key"
  "$compose" "$font" "$out/expected.bmp" >"$out/samples.txt" ||
    { fail "could not compose the expected screen"; return; }
  start_demo "$work/with-font" window
  local window id x y
  if ! window=$(xsession_find_window "$demo_pid" "$START_SECONDS"); then
    finish_demo 0
    fail "no 640x480 window appeared (status $demo_status)"
    cat "$out/window.err" >&2
    return
  fi
  read -r id x y <<<"$window"
  echo "window $id at ($x, $y)"
  check_loaded_sdl
  wait_for_screen "$x" "$y" || true

  send_mouse_events "$id" || fail "xdotool could not move or click"
  sleep 0.5
  if ! kill -0 "$demo_pid" 2>/dev/null; then
    finish_demo 0
    fail "the demo ended on mouse events (status $demo_status)"
    return
  fi

  # SIGTERM reaches the demo as SDL's quit event, the same event as the
  # window's close button; a key release alone is no key press. Both are
  # ignored.
  kill -TERM "$demo_pid" 2>/dev/null
  timeout 10 xdotool mousemove --window "$id" 320 240 keyup a ||
    fail "xdotool could not release a key"
  sleep 0.5
  if ! kill -0 "$demo_pid" 2>/dev/null; then
    finish_demo 0
    fail "the demo ended on a quit event or a key release (status $demo_status)"
    return
  fi
  local differ
  differ=$(screen_differs "$x" "$y" after-mouse)
  [[ "$differ" == 0 ]] ||
    fail "after mouse events the window differs in $differ pixels"

  # A modifier alone is a key like any other. With no window manager the
  # key goes to the window under the pointer.
  timeout 10 xdotool mousemove --window "$id" 320 240 key Shift_L ||
    fail "xdotool could not press a key"
  finish_demo "$END_SECONDS"
  expect_status key "$demo_status" 0
  expect_empty window "$out/window.out"
}

check_no_such_driver
check_no_font
check_window

if ((failures > 0)); then
  echo "$failures check(s) failed; screenshots and logs in $out" >&2
  exit 1
fi
echo "all checks passed"
