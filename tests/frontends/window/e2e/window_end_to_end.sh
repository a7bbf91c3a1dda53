#!/usr/bin/env bash
# The real window program under a virtual X server: keys sent with xdotool, the screen read
# back from F12 screenshots and from a capture of the window itself.
#
#   window_end_to_end.sh path/to/wexhollow-window path/to/window_screen_reader
#
# Every wait is for something to appear on the screen; ctest's timeout bounds the whole run.
set -euo pipefail

if [ -z "${WEX_INSIDE_X:-}" ]; then
  export WEX_INSIDE_X=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

game=$(realpath "$1")
reader=$(realpath "$2")
work=$(mktemp -d)
game_pid=
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

fail() {
  echo "FAIL: $*" >&2
  [ -f screen.txt ] && { echo "--- last screen read:" >&2; cat screen.txt >&2; }
  [ -f game.log ] && { echo "--- game's messages:" >&2; cat game.log >&2; }
  exit 1
}

shots=0
window=

start_game() {
  "$game" 2>>game.log &
  game_pid=$!
  window=$(xdotool search --sync --name '^Wexhollow')
}

# Presses F12 and reads the new screenshot into screen.txt.
read_screen() {
  local before=$shots
  xdotool key --window "$window" F12
  shots=$((shots + 1))
  local name
  name=$(printf 'wexhollow-%03d.png' "$shots")
  until [ -s "$name" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while shot $shots was awaited"
    sleep 0.1
  done
  [ "$(ls wexhollow-*.png | wc -l)" -eq $((before + 1)) ] || fail "shot $shots is not a new file"
  "$reader" "$name" >screen.txt || fail "shot $name cannot be read"
}

wait_for() {
  until read_screen && grep -qF -- "$1" screen.txt; do sleep 0.2; done
}

send_keys() { xdotool key --window "$window" "$@"; }
type_text() { xdotool type --window "$window" "$1"; }

# Reads what the window itself shows (mode 12 unless given) into screen.txt and its ink
# colours into ink.txt: the pixels SDL put on the screen, not only what the screenshot draws.
capture_window() {
  xwd -id "$window" -silent >window.xwd
  "$reader" window.xwd "${1:-12}" >screen.txt || fail "the window capture cannot be read"
  "$reader" --ink window.xwd "${1:-12}" >ink.txt || fail "the window capture cannot be read"
}

# Row n of ink.txt.
ink_of_row() { sed -n "${1}p" ink.txt; }

# The intro stays four seconds: its red credit, in the window and in a screenshot.
start_game
until capture_window && grep -qF "Game graphics and other enhancements by:" screen.txt; do
  grep -qF "WEXHOLLOW" screen.txt && fail "the intro was gone before the window was captured"
  sleep 0.05
done
[ "$(ink_of_row 8)" = "aa0000" ] || fail "the credit is not VGA red in the window: $(ink_of_row 8)"
wait_for "Game graphics and other enhancements by:"
cp screen.txt intro.txt
"$reader" --ink wexhollow-001.png >ink.txt
[ "$(ink_of_row 8)" = "aa0000" ] || fail "the credit is not VGA red in the shot: $(ink_of_row 8)"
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

# The first shot was not overwritten by the later ones.
"$reader" wexhollow-001.png | cmp -s - intro.txt || fail "the first screenshot changed"

# Ctrl+C at the menu's line input breaks off with the fatal report, which waits for a key.
send_keys ctrl+c
wait_for "Hit any key to return to system"
send_keys space
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 130 ] || fail "Ctrl+C ended the program with status $status, not 130"

# SIGTERM ends a waiting game at once and cleanly.
start_game
wait_for "Game graphics and other enhancements by:"
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 143 ] || fail "SIGTERM ended the program with status $status, not 143"

echo "window end-to-end: passed"
