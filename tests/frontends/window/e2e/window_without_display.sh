#!/usr/bin/env bash
# The window program with no display to open on: one line on standard error that names what
# is missing, and status 1, without waiting for anything.
#
#   window_without_display.sh path/to/wexhollow-window
set -euo pipefail

game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
cd "$work"

fail() {
  echo "FAIL: $*" >&2
  echo "--- standard error:" >&2
  cat errors.txt >&2
  exit 1
}

# The bound only turns a hang into a failure; the program is expected to end by itself.
status=0
(cd run && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 120 "$game" \
  </dev/null >../output.txt 2>../errors.txt) || status=$?
[ "$status" -ne 124 ] || fail "the program went on running without a display"
[ "$status" -eq 1 ] || fail "status $status, not 1"
[ "$(wc -l <errors.txt)" -eq 1 ] || fail "not one line on standard error"
grep -qF "no X or Wayland display" errors.txt || fail "the message does not say what is missing"
[ ! -s output.txt ] || fail "something was written on standard output"
[ -z "$(ls -A run)" ] || { ls -A run >&2; fail "files were left behind"; }
echo "window without a display: passed"
