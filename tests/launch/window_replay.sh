#!/usr/bin/env bash
# A recording made in the text stream plays back in the window, under a virtual X server, to
# the game's own end, with the game's files in its scratch directory only.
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
echo "window replay: passed"
