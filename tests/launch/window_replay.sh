#!/usr/bin/env bash
# A recording made in the text stream plays back in the window, under a virtual X server, to
# the game's own end, with the game's files in its scratch directory only; one that never
# waits still ends by SIGTERM.
# Usage: window_replay.sh WEXHOLLOW WEXHOLLOW_WINDOW
set -euo pipefail
game=$1
window=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/played" "$work/watched" "$work/tmp"
(cd "$work/played" && printf '\n\nN\nANN\n\n8\nT\ny\n' | "$game" --record ../game.rec >/dev/null) ||
    fail "the recorded game ended with $?"
[ -f "$work/played/T.DAT" ] || fail "the recorded game saved nothing"
# Under the sanitizers SDL and libdbus keep memory until exit; every other check stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
status=0
(cd "$work/watched" && TMPDIR="$work/tmp" xvfb-run -a "$window" --replay ../game.rec --speed 1000) \
    2>"$work/err" || status=$?
[ "$status" = 0 ] || fail "the window's replay ended with $status: $(cat "$work/err")"
[ -z "$(ls -A "$work/watched")" ] || fail "the replay wrote where it was started: $(ls -A "$work/watched")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the scratch directory was left behind"

# A recording whose waits are all 0 ms, at a thousand times the speed, never waits on the
# window: SIGTERM once the window is there still ends it with 143 and takes the scratch
# directory along. Its status screens would go on for minutes.
if ! command -v xdotool >/dev/null; then
    echo "xdotool is not installed: the replay that never waits is not tried"
    echo "window replay: passed"
    exit 0
fi
mkdir "$work/flooded"
printf '\n\nN\nANN\n\n' | "$game" --seed 1 --dir "$work/flooded" --record "$work/flood.rec" >/dev/null
sed -i 's/^key [0-9]* /key 0 /' "$work/flood.rec"
head -n 30000 <(yes $'key 0 1\nkey 0 enter\nkey 0 enter') >>"$work/flood.rec"
status=0
(cd "$work/watched" && TMPDIR="$work/tmp" xvfb-run -a bash -c '
    "$0" --replay ../flood.rec --speed 1000 & game=$!
    timeout 60 xdotool search --sync --name "^Wexhollow" >/dev/null
    kill -TERM "$game"
    wait "$game"' "$window") 2>"$work/err" || status=$?
[ "$status" = 143 ] || fail "SIGTERM in the window's replay ended it with $status: $(cat "$work/err")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the scratch directory was left behind after SIGTERM"
echo "window replay: passed"
