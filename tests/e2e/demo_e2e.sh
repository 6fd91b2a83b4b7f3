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
# SDL-2-based SDL 1.2 checks that it really ran on it). The helpers it shares
# with the gallery's test are in e2e_checks.sh.
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 DEMO COMPOSE FONT OUTDIR" >&2
  exit 2
fi
program=$(realpath "$1") compose=$(realpath "$2") font=$(realpath "$3")
out=$(realpath -m "$4")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xsession.sh
source "$here/xsession.sh"
# shellcheck source-path=SCRIPTDIR source=e2e_checks.sh
source "$here/e2e_checks.sh"

e2e_begin "$font"

check_no_such_driver() {
  echo "-- a video driver that does not exist"
  start_program "$work/with-font" no-driver SDL_VIDEODRIVER=nosuchdriver
  finish_program "$END_SECONDS"
  expect_status no-driver "$program_status" 255
  expect_one_line no-driver "$out/no-driver.out" \
    '^Could not initialize SDL: .+\.$'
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

# Mouse motion, button presses and releases and the wheel over the window:
# none of them may end the demo.
send_mouse_events() {
  local id=$window_id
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
  start_program "$work/with-font" window
  await_window window || return
  check_loaded_sdl
  wait_for_screen window || report_regions window

  send_mouse_events || fail "xdotool could not move or click"
  sleep 0.5
  if ! kill -0 "$program_pid" 2>/dev/null; then
    finish_program 0
    fail "the demo ended on mouse events (status $program_status)"
    return
  fi

  # SIGTERM reaches the demo as SDL's quit event, the same event as the
  # window's close button; a key release alone is no key press. Both are
  # ignored.
  kill -TERM "$program_pid" 2>/dev/null
  timeout 10 xdotool mousemove --window "$window_id" 320 240 keyup a ||
    fail "xdotool could not release a key"
  sleep 0.5
  if ! kill -0 "$program_pid" 2>/dev/null; then
    finish_program 0
    fail "the demo ended on a quit event or a key release" \
      "(status $program_status)"
    return
  fi
  local differ
  differ=$(screen_differs after-mouse)
  [[ "$differ" == 0 ]] ||
    fail "after mouse events the window differs in $differ pixels"

  # A modifier alone is a key like any other.
  press_key Shift_L
  finish_program "$END_SECONDS"
  expect_status key "$program_status" 0
  expect_empty window "$out/window.out"
}

check_no_such_driver
check_no_font
check_window
e2e_end
