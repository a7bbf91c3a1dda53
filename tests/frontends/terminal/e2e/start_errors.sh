#!/usr/bin/env bash
# A terminal the program cannot use gives one clear line on standard error, exit status 1 and
# the terminal untouched: a type it cannot place the cursor on as well as one it does not know.
# The game points at its text stream, which needs no cursor.
# Usage: start_errors.sh PROGRAM (the game or the console demo: they share the terminal session)
source "$(dirname "$0")/tmux_harness.sh"
program=$1

# environment | text the message must hold
start_errors=(
    "TERM=vt9000|unknown terminal type \"vt9000\"; set TERM to a type this machine knows"
    "TERM=dumb|the terminal type \"dumb\" cannot place the cursor; set TERM to a type that can"
    "TERM=|TERM is not set; set it to this terminal's type"
)
# Only the game has a text stream to offer (--plain).
stream_pointer="or play it as a text stream with --plain"

for entry in "${start_errors[@]}"; do
    IFS='|' read -r setting message <<<"$entry"
    start 80 30 env $setting "$program"
    wait_for_exit
    [ "$(exit_status)" = 1 ] || fail "$setting: exit status $(exit_status), expected 1"
    [ "$(wc -l <"$WORK/stderr")" = 1 ] || fail "$setting: the message is not one line: $(cat "$WORK/stderr")"
    grep -qF -- "$message" "$WORK/stderr" || fail "$setting: the message is: $(cat "$WORK/stderr")"
    if [ "$(basename "$program")" = wexhollow ]; then
        grep -qF -- "$stream_pointer" "$WORK/stderr" || fail "$setting: no pointer to --plain: $(cat "$WORK/stderr")"
    fi
    expect_terminal_restored
    [ "$(tmux_ display -p '#{alternate_on} #{cursor_flag}')" = "0 1" ] || fail "$setting: screen changed"
    tmux_ kill-server
done
echo "start_errors $(basename "$program"): passed"
