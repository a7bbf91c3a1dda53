#!/usr/bin/env bash
# The window's two scalings on a virtual screen large enough for whole scales above one:
# fitted by default at a size no whole scale fills, its text and every pixel read back from
# the window; F10 and --scale whole give whole scales, each screen pixel a square block of
# exactly its colour on black; a bad --scale is refused before any window opens.
#
#   window_scaling.sh path/to/wexhollow-window path/to/window_screen_reader path/to/libfaketime
#
# The game runs on a clock that stands still, so the intro stays until a key ends it.
set -euo pipefail

WEX_X_SCREEN=1600x1200
source "$(dirname "$(realpath "$0")")/window_harness.sh"

# Resizes the window as a player's drag would, and waits until the X server has done it.
resize_window() {
  xdotool windowsize "$window" "${1%x*}" "${1#*x}"
  eventually "the window at $1" window_is "$1"
}

# The window shows the last screenshot's pixels where its scaling puts them, at that place.
window_shows_shot_at() {
  xwd -id "$window" -silent >window.xwd || return 1
  "$reader" --compare $(scaling_flag) window.xwd "$(printf 'wexhollow-%03d.png' "$shots")" \
    >place.txt 2>fault.txt && [ "$(cat place.txt)" = "$1" ]
}

# Takes a shot of the screen and waits until the window shows just its pixels at the place.
expect_window_shows_shot_at() {
  read_screen
  eventually "the screen's every pixel $window_scaling at $1" window_shows_shot_at "$1"
}

start_game "${still_clock[@]}"
intro="Game graphics and other enhancements by:"
wait_for_window "$intro"
# 1000 x 700 holds the 640 x 480 screen at 1.46 times its size, fitted in height.
resize_window 1000x700
wait_for_window "$intro"
expect_window_shows_shot_at "933x700 at 33,0"
# The title's 320 x 200 pixels in the same 4:3 place.
send_keys Left
wait_for_window "!WEXHOLLOW!" 1
expect_window_shows_shot_at "933x700 at 33,0"
send_keys Return
wait_for "Press Enter"
send_keys Return
question="Load game or a new game(L/N)?"
wait_for_window "$question"

# F10: whole scales, twice the screen's size in a 1400 x 1000 window, and named in the title.
send_keys F10
eventually "the title naming whole scales" title_is "Wexhollow - scale: whole"
window_scaling=whole
resize_window 1400x1000
wait_for_window "$question"
expect_window_shows_shot_at "1280x960 at 60,20"
# And back to the fit, which fills the height.
send_keys F10
eventually "the title naming the fit" title_is "Wexhollow - scale: fit"
window_scaling=fit
wait_for_window "$question"
expect_window_shows_shot_at "1333x1000 at 33,0"
kill -TERM "$game_pid"
expect_end 143 "SIGTERM"

# --scale whole from the start: at 1000 x 700 the screen keeps its own size, in the middle.
shots=0
rm -f wexhollow-*.png
window_scaling=whole
game_options=(--scale whole)
start_game "${still_clock[@]}"
wait_for_window "$intro"
resize_window 1000x700
wait_for_window "$intro"
expect_window_shows_shot_at "640x480 at 180,110"
kill -TERM "$game_pid"
expect_end 143 "SIGTERM"

# A scale the window does not know is refused with the usage status, before any window opens.
status=0
"$game" --scale big 2>refusal.txt || status=$?
[ "$status" -eq 2 ] || fail "--scale big ended with status $status, not 2"
grep -qxF "wexhollow-window: --scale 'big': neither fit nor whole; see 'wexhollow-window --help'" \
  refusal.txt || fail "the refusal of --scale big: $(cat refusal.txt)"

echo "window scaling: passed"
