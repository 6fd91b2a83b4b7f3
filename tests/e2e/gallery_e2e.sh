#!/usr/bin/env bash
# End-to-end test of the real gallery in a private Xvfb server:
#  - without Fonts/Arial.ttf it ends by itself, with one line on standard
#    error naming the font, and status 2;
#  - with the font, `--save` on SDL's dummy driver writes a 640x750 scene
#    and ends with status 0, and the 640x750 window shows exactly that
#    scene, pixel for pixel, blended and styled text included;
#  - mouse motion and a click leave it running, and a key press ends it with
#    status 0;
#  - in another run, SIGTERM (which SDL turns into a quit event, like the
#    window's close button) ends it with status 0.
#
#   gallery_e2e.sh GALLERY FONT OUTDIR
#
# GALLERY is wordblit-gallery, FONT the font to install as Fonts/Arial.ttf,
# OUTDIR where screenshots and logs are kept for inspection. When
# WORDBLIT_E2E_EXPECT_SDL is set, the gallery must have loaded its libSDL
# from a path containing that text. The helpers it shares with the demo's
# test are in e2e_checks.sh.
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 GALLERY FONT OUTDIR" >&2
  exit 2
fi
program=$(realpath "$1") font=$(realpath "$2") out=$(realpath -m "$3")
# The gallery's scene and window (kSceneWidth x kSceneHeight in its source).
window_size=640x750
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xsession.sh
source "$here/xsession.sh"
# shellcheck source-path=SCRIPTDIR source=e2e_checks.sh
source "$here/e2e_checks.sh"

e2e_begin "$font"

# The scene as the same binary draws it off-screen, on the dummy driver and
# so with no window at all. It waits for no event, so it gets SIGKILL if it
# does not end in time.
save_scene() {
  echo "-- the scene saved with --save"
  local status=0
  (cd "$work/with-font" && SDL_VIDEODRIVER=dummy \
    exec timeout -s KILL "$END_SECONDS" "$program" --save "$out/expected.bmp") \
    >"$out/save.out" 2>"$out/save.err" || status=$?
  expect_status save "$status" 0
  expect_empty save "$out/save.out"
  expect_empty save "$out/save.err"
  [[ -s "$out/expected.bmp" ]] || return
  local saved
  saved=$(timeout 10 identify -format '%wx%h' "$out/expected.bmp") || true
  [[ "$saved" == "$window_size" ]] ||
    fail "save: the scene is $saved, expected $window_size"
}

check_window_and_key() {
  echo "-- the window, the mouse and a key"
  start_program "$work/with-font" window
  await_window window || return
  check_loaded_sdl
  # The click lands on a panel; the screenshot that follows comes after it.
  timeout 10 xdotool mousemove --window "$window_id" 100 100 click 1 ||
    fail "xdotool could not move or click"
  wait_for_screen window || true
  if ! kill -0 "$program_pid" 2>/dev/null; then
    finish_program 0
    fail "the gallery ended on mouse events (status $program_status)"
    return
  fi
  press_key space
  finish_program "$END_SECONDS"
  expect_status key "$program_status" 0
  expect_empty window "$out/window.out"
  expect_empty window "$out/window.err"
}

check_sigterm() {
  echo "-- SIGTERM"
  start_program "$work/with-font" sigterm
  await_window sigterm || return
  # Drawn, so waiting for events.
  wait_for_screen sigterm || true
  kill -TERM "$program_pid" 2>/dev/null || true
  finish_program "$END_SECONDS"
  expect_status sigterm "$program_status" 0
  expect_empty sigterm "$out/sigterm.err"
}

check_no_font
if save_scene; then
  check_window_and_key
  check_sigterm
else
  fail "no scene to compare the window with"
fi
e2e_end
