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

# The window manager has said it runs; one that ended says why.
window_manager_runs() {
  kill -0 "$window_manager" 2>/dev/null || fail "the window manager ended: $(cat wm.log)"
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
}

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
  # Entering and leaving full screen, SDL waits a moment by the game's clock for a window
  # manager to answer, and takes no other event meanwhile. The run cannot see when the game
  # takes a key, and a clock moved just before that would stand still through the wait for
  # good, so it moves at every look until the window or a screenshot shows the change done.
  send_keys F11
  if [ "$1" = managed ]; then
    eventually "the window filling the screen" clock_moved_and window_is 1024x768
    eventually "\"$question\" in the full screen" clock_moved_and window_shows "$question" 12
  fi
  # Alone, nobody makes the window full screen; leaving it must still give the picture back.
  send_keys alt+Return
  eventually "the window at its old size ($windowed)" clock_moved_and window_is "$windowed"
  # Alone the size never changed, so only a shot, taken after both keys, shows them taken.
  read_screen clock_moved_and
  wait_for_window "$question"

  # From here the clock stands still until the title is checked.
  read_screen
  title_is "Wexhollow - $(printf 'wexhollow-%03d.png' "$shots")" || fail "the title does not name the shot"
  move_clock_on
  eventually "the plain title again" title_is "Wexhollow"
  grep -qF -- "$question" screen.txt || fail "the screenshot does not show the question"
  kill -TERM "$game_pid"
  expect_end 143 "SIGTERM"
}

full_screen_and_back alone
evilwm -fn fixed >wm.log 2>&1 &
window_manager=$!
eventually "the window manager" window_manager_runs
full_screen_and_back managed

echo "window on a desktop: passed"
