#!/usr/bin/env bash
# End-to-end test of the real gallery in a private Xvfb server:
#  - without Fonts/Arial.ttf it ends by itself, with one line on standard
#    error naming the font, and status 2;
#  - the scene is no taller than 740 rows, to fit a 768-row screen under a
#    title bar;
#  - with the font, `--save` on SDL's dummy driver writes a 1000x524 scene
#    and ends with status 0 and nothing on standard error (where the gallery
#    would say that its sections need more rows than the scene has), and
#    the 1000x524 window shows exactly that scene, pixel for pixel, blended
#    and styled text included, and the edit fields as the keys and clicks
#    the gallery pushes onto SDL's queue left them;
#  - mouse motion and a click leave it running; keys typed into the window
#    go to its message box, which then shows what `--save --type` saves for
#    the same keys pushed onto the queue; Escape ends it with status 0;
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
# The gallery's scene and window (kSceneWidth x kSceneHeight in its
# scene_look.h), and the most rows it may have.
window_size=1000x524
most_rows=740
# What the window's test types into the message box, a key at a time.
typed_keys=(space G o exclam)
typed_text=' Go!'
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xsession.sh
source "$here/xsession.sh"
# shellcheck source-path=SCRIPTDIR source=e2e_checks.sh
source "$here/e2e_checks.sh"

e2e_begin "$font"

# The scene as the same binary draws it off-screen, on the dummy driver and
# so with no window at all. It waits for no event, so it gets SIGKILL if it
# does not end in time.
# save_scene NAME [ARGS...]: the scene saved as $out/NAME.bmp, with ARGS
# after `--save FILE`.
save_scene() {
  local name=$1 status=0
  shift
  echo "-- the scene saved with --save $*"
  (cd "$work/with-font" && SDL_VIDEODRIVER=dummy \
    exec timeout -s KILL "$END_SECONDS" "$program" --save "$out/$name.bmp" \
    "$@") >"$out/$name.out" 2>"$out/$name.err" || status=$?
  expect_status "$name" "$status" 0
  expect_empty "$name" "$out/$name.out"
  expect_empty "$name" "$out/$name.err"
  [[ -s "$out/$name.bmp" ]] || return
  local saved
  saved=$(timeout 10 identify -format '%wx%h' "$out/$name.bmp") || true
  [[ "$saved" == "$window_size" ]] ||
    fail "$name: the scene is $saved, expected $window_size"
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
  # Keys typed at the window go to the message box, which has the focus.
  local key
  for key in "${typed_keys[@]}"; do press_key "$key"; done
  cp "$out/typed.bmp" "$out/expected.bmp"
  wait_for_screen typed || true
  cp "$out/scene.bmp" "$out/expected.bmp"
  press_key Escape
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
((${window_size#*x} <= most_rows)) ||
  fail "the scene is ${window_size#*x} rows tall, more than $most_rows"
if save_scene typed --type "$typed_text" && save_scene scene; then
  cp "$out/scene.bmp" "$out/expected.bmp"
  check_window_and_key
  check_sigterm
else
  fail "no scene to compare the window with"
fi
e2e_end
