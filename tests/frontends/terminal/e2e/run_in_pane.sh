#!/usr/bin/env bash
# Runs inside the tmux pane: notes the terminal modes before and after the program, the
# program's process id and its exit status, then keeps the pane open for the test to read.
# Usage: run_in_pane.sh WORK_DIR PROGRAM [ARGUMENTS...]
work=$1
shift
ulimit -c 0
stty -g >"$work/stty.before"
# The child execs the program, so the id it writes is the program's own.
bash -c 'echo $$ >"$0/pid"; exec "$@"' "$work" "$@" 2>"$work/stderr"
echo $? >"$work/status.tmp"
stty -g >"$work/stty.after"
mv "$work/status.tmp" "$work/status"
exec sleep 600
