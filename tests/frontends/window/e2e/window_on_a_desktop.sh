#!/usr/bin/env bash
# The real window program on a virtual X server, first alone, then under a small window
# manager: full screen and back leaves the picture in the window, and a screenshot's name
# leaves the title again.
#
#   window_on_a_desktop.sh path/to/wexhollow-window path/to/window_screen_reader path/to/libfaketime
#
# The game runs on a clock that stands still until the run moves it on, so the title names
# the screenshot for as long as the check needs, and gives it up only when the clock moves.
set -euo pipefail

source "$(dirname "$(realpath "$0")")/window_harness.sh"

window_size() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
window_is() { [ "$(window_size)" = "$1" ]; }
title_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }

# $1: "alone" or "managed". The checks run at a line input, which waits for good and which
# neither F11, Alt+Enter nor F12 answers.
full_screen_and_back() {
  shots=0
  rm -f wexhollow-*.png
  start_game "${still_clock[@]}"
  wait_for_window "Game graphics and other enhancements by:"
  send_keys Left
  wait_for_window "!WEXHOLLOW!" 1
  send_keys Return
  wait_for "Press Enter"
  send_keys Return
  local question="Load game or a new game(L/N)?"
  wait_for_window "$question"
  local windowed
  windowed=$(window_size)
  # SDL settles the window's focus after a change by its clock, so the clock moves on after
  # each toggle.
  send_keys F11
  move_clock_on
  if [ "$1" = managed ]; then
    eventually "the window filling the screen" window_is 1024x768
    wait_for_window "$question"
  fi
  # Alone, nobody makes the window full screen; leaving it must still give the picture back.
  send_keys alt+Return
  move_clock_on
  eventually "the window at its old size ($windowed)" window_is "$windowed"
  wait_for_window "$question"

  read_screen
  title_is "Wexhollow - $(printf 'wexhollow-%03d.png' "$shots")" || fail "the title does not name the shot"
  move_clock_on
  eventually "the plain title again" title_is "Wexhollow"
  grep -qF -- "$question" screen.txt || fail "the screenshot does not show the question"
  kill -TERM "$game_pid"
  expect_end 143 "SIGTERM"
}

full_screen_and_back alone
evilwm -fn fixed >/dev/null 2>&1 &
eventually "the window manager" window_manager_runs
full_screen_and_back managed

echo "window on a desktop: passed"
