# Shared by the window's end-to-end runs, sourced with the run's own arguments (the game, the
# screen reader, libfaketime): the game under a virtual X server on a clock that stands still,
# keys sent with xdotool, the screen read back from F12 screenshots and from captures of the
# window itself.
#
# Every wait is for something the screen or the window shows, polled a bounded number of
# times; none depends on how fast the machine is. The virtual screen is 1024 x 768 unless the
# run sets WEX_X_SCREEN (e.g. 1600x1200) before sourcing this.

if [ -z "${WEX_INSIDE_X:-}" ]; then
  export WEX_INSIDE_X=1
  exec xvfb-run -a -s "-screen 0 ${WEX_X_SCREEN:-1024x768}x24" bash "$0" "$@"
fi

game=$(realpath "$1")
reader=$(realpath "$2")
faketime_library=$(realpath "$3")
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
  [ -s fault.txt ] && { echo "--- last fault in the window's pixels:" >&2; cat fault.txt >&2; }
  [ -f game.log ] && { echo "--- game's messages:" >&2; cat game.log >&2; }
  exit 1
}

shots=0
window=
# The game's own options for the next start_game.
game_options=()
# How the window sizes the screen, which its captures are read by: fit or whole.
window_scaling=fit

# Starts the game, behind the command given (e.g. env VAR=value), and finds its window: the
# one on the screen, as SDL may make and drop a hidden one first.
start_game() {
  "$@" "$game" "${game_options[@]}" 2>>game.log &
  game_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^Wexhollow' | head -n 1)
}

# Runs the command until it succeeds; fails, naming what was awaited, when the game has ended
# or after a great many tries (a guard against a hang, far beyond any slow machine).
eventually() {
  local what=$1
  shift
  local tries=0
  until "$@"; do
    [ -z "$game_pid" ] || kill -0 "$game_pid" 2>/dev/null || fail "the game ended while awaiting $what"
    tries=$((tries + 1))
    [ "$tries" -lt 1000 ] || fail "never saw $what"
    sleep 0.1
  done
}

# Presses F12 and reads the new screenshot into screen.txt. A shot is renamed into place
# whole, so its name appearing is enough. A command given (clock_moved_and) goes before each
# look for the shot.
read_screen() {
  local before=$shots
  xdotool key --window "$window" F12
  shots=$((shots + 1))
  local name
  name=$(printf 'wexhollow-%03d.png' "$shots")
  eventually "screenshot $name" "$@" test -e "$name"
  [ "$(ls wexhollow-*.png | wc -l)" -eq $((before + 1)) ] || fail "shot $shots is not a new file"
  "$reader" "$name" >screen.txt || fail "shot $name cannot be read"
}

screen_shows() { read_screen && grep -qF -- "$1" screen.txt; }
wait_for() { eventually "\"$1\" in a screenshot" screen_shows "$1"; }

send_keys() { xdotool key --window "$window" "$@"; }
type_text() { xdotool type --window "$window" "$1"; }

# The reader's flag for the window's scaling.
scaling_flag() { [ "$window_scaling" = fit ] || echo --whole; }

# Reads what the window itself shows (mode 12 unless given) into screen.txt and its ink
# colours into ink.txt: the pixels SDL put on the screen, not only what the screenshot draws.
capture_window() {
  xwd -id "$window" -silent >window.xwd || return 1
  "$reader" $(scaling_flag) window.xwd "${1:-12}" >screen.txt ||
    fail "the window capture cannot be read"
  "$reader" --ink $(scaling_flag) window.xwd "${1:-12}" >ink.txt ||
    fail "the window capture cannot be read"
}

window_size() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
window_is() { [ "$(window_size)" = "$1" ]; }
title_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }

window_shows() { capture_window "$2" && grep -qF -- "$1" screen.txt; }
# Waits until the window itself shows the text, read in the given mode (12 unless given).
wait_for_window() { eventually "\"$1\" in the window" window_shows "$1" "${2:-12}"; }

# A clock for the game that stands still until the run moves it, so no pause or title ends by
# the machine's pace: `"${still_clock[@]}"` goes before the game's command. A sanitizer build
# must be told that the preloaded clock may come before its runtime.
echo "2026-06-01 12:00:00" >clock.txt
still_clock=(env LD_PRELOAD="$faketime_library" FAKETIME_TIMESTAMP_FILE="$work/clock.txt"
             FAKETIME_NO_CACHE=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
# Moves the still clock on by a minute, past any pause or title time.
move_clock_on() {
  local minute
  minute=$(sed -E 's/.* 12:([0-9]+):00/\1/' clock.txt)
  printf '2026-06-01 12:%02d:00\n' $((10#$minute + 1)) >clock.txt
}
# Moves the clock on, then runs the command: a look that waits on the clock and cannot tell
# when the game starts to wait on it (SDL's own waits for a window's change, see
# window_on_a_desktop.sh) moves it at every try.
clock_moved_and() {
  move_clock_on
  "$@"
}

# Row n of ink.txt.
ink_of_row() { sed -n "${1}p" ink.txt; }

# Waits for the game to end and checks its status.
expect_end() {
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq "$1" ] || fail "$2 ended the program with status $status, not $1"
}
