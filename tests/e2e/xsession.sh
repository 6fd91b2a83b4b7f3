# shellcheck shell=bash
# Shell helpers for running the demo in a private virtual X server: start and
# stop Xvfb, wait for a process under a time bound, find the demo's window and
# capture it. Sourced by the end-to-end test and by scripts/demo; bash only.
#
# Every wait here is bounded; nothing blocks on the X server or the demo.

XSESSION_XVFB_PID=""

# xsession_start_xvfb DIR: starts Xvfb on a display number it picks itself
# (-displayfd: the server takes the first free number, so parallel runs never
# collide) and exports DISPLAY. Its log goes to DIR/xvfb.log.
xsession_start_xvfb() {
  local dir=$1 number="" i
  : >"$dir/display"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 \
    3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  XSESSION_XVFB_PID=$!
  for ((i = 0; i < 200; i++)); do
    number=$(head -n 1 "$dir/display")
    [[ -n "$number" ]] && break
    kill -0 "$XSESSION_XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [[ -z "$number" ]]; then
    echo "Xvfb did not start; its log:" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$number"
}

# xsession_stop_xvfb: stops the server started above, by its id, if any.
xsession_stop_xvfb() {
  [[ -n "$XSESSION_XVFB_PID" ]] || return 0
  xsession_end "$XSESSION_XVFB_PID" TERM
  XSESSION_XVFB_PID=""
}

# xsession_wait PID SECONDS: waits up to SECONDS for the child PID to end.
# Returns 0 with its exit status in XSESSION_STATUS, or 1 if it is still
# running. Must run in the shell that started PID, never in a $(...).
# shellcheck disable=SC2034  # read by the scripts that source this file
XSESSION_STATUS=""
xsession_wait() {
  local pid=$1 deadline=$((SECONDS + $2))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
  XSESSION_STATUS=0
  # shellcheck disable=SC2034
  wait "$pid" || XSESSION_STATUS=$?
}

# xsession_end PID [SIGNAL]: ends the child PID, with SIGNAL first when given
# (then SIGKILL after two seconds), and reaps it.
xsession_end() {
  local pid=$1 signal=${2:-KILL}
  kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
  kill -s "$signal" "$pid" 2>/dev/null || true
  if ! xsession_wait "$pid" 2; then
    kill -s KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
}

# xsession_find_window PID SECONDS [SIZE]: waits up to SECONDS for a mapped
# top-level window of SIZE (WIDTHxHEIGHT, 640x480 unless given) and prints
# "ID X Y", its id and position on the screen. Only the demo runs in the
# private server, so the first such window is its window; classic SDL puts
# it at (0, 0), the SDL-2-based one centres it. Gives up early when PID
# ends.
xsession_find_window() {
  local pid=$1 deadline=$((SECONDS + $2)) size=${3:-640x480} found
  while ((SECONDS < deadline)); do
    kill -0 "$pid" 2>/dev/null || return 1
    found=$(timeout 5 xwininfo -root -tree 2>/dev/null | awk -v size="$size" '
      $1 ~ /^0x/ && index($0, " " size "+") > 0 {
        # The last field is the absolute position, "+X+Y".
        split($NF, at, "+"); print $1, at[2], at[3]; exit
      }')
    if [[ -n "$found" ]] &&
      timeout 5 xwininfo -id "${found%% *}" 2>/dev/null |
      grep -q 'Map State: IsViewable'; then
      echo "$found"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# xsession_capture X Y FILE [SIZE]: saves the area of SIZE (WIDTHxHEIGHT,
# 640x480 unless given) of the screen at (X, Y), which is what the window
# shows, to FILE (any format ImageMagick writes).
xsession_capture() {
  timeout 10 import -window root -crop "${4:-640x480}+$1+$2" +repage "$3"
}
