#!/usr/bin/env bash
# The real window program under a virtual X server, from the intro to the main menu, Ctrl+C
# and SIGTERM: keys sent with xdotool, the screen read back from F12 screenshots and from
# captures of the window itself.
#
#   window_end_to_end.sh path/to/wexhollow-window path/to/window_screen_reader path/to/libfaketime
#
# The game runs on a clock that stands still, so the intro's four seconds last until a key
# ends them and its red credit can be checked on any machine.
set -euo pipefail

source "$(dirname "$(realpath "$0")")/window_harness.sh"

# The intro's red credit, in the window and in a screenshot.
start_game "${still_clock[@]}"
wait_for_window "Game graphics and other enhancements by:"
[ "$(ink_of_row 8)" = "aa0000" ] || fail "the credit is not VGA red in the window: $(ink_of_row 8)"
wait_for "Game graphics and other enhancements by:"
cp screen.txt intro.txt
"$reader" --ink wexhollow-001.png >ink.txt
[ "$(ink_of_row 8)" = "aa0000" ] || fail "the credit is not VGA red in the shot: $(ink_of_row 8)"
# An arrow ends the intro's pause and queues nothing.
send_keys Left
wait_for "!WEXHOLLOW!"
capture_window 1
grep -qF "!WEXHOLLOW!" screen.txt || fail "the window does not show the title in 40 columns"
send_keys Return
wait_for "Press Enter"
send_keys Return
wait_for "Load game or a new game(L/N)?"
type_text "n"
send_keys Return
wait_for "Alright, whats your name?"
type_text "Rose"
send_keys Return
wait_for "Rose ? Kinda gay name, but then again its a pretty gay game."
send_keys Return
wait_for "WHAT DO YOU WANT TO DO"

capture_window
[ "$(ink_of_row 1)" = "ffffff" ] || fail "the menu is not bright white: $(ink_of_row 1)"
for line in "1. GRANNY'S STATUS" "5. GRANNY'S BED" "7. GO OUT SOMEWHERE" "8. SAVE GAME" \
            "WHAT DO YOU WANT TO DO? "; do
  grep -qF -- "$line" screen.txt || fail "the window does not show: $line"
done

# The first shot was not overwritten by the later ones, and no half-made shot was left.
"$reader" wexhollow-001.png | cmp -s - intro.txt || fail "the first screenshot changed"
[ -z "$(ls -A | grep '^\.wexhollow')" ] || fail "a hidden screenshot file was left behind"

# Ctrl+C at the menu's line input breaks off with the fatal report, which waits for a key.
send_keys ctrl+c
wait_for "Hit any key to return to system"
# Only pressed: the game may close its window before a release could reach it.
xdotool keydown --window "$window" space
expect_end 130 "Ctrl+C"

# SIGTERM ends a waiting game at once and cleanly.
start_game "${still_clock[@]}"
wait_for "Game graphics and other enhancements by:"
kill -TERM "$game_pid"
expect_end 143 "SIGTERM"

echo "window end-to-end: passed"
