#!/usr/bin/env bash
# Closing the terminal ends the program, whether the hang-up signal reaches it or, started with
# that signal ignored (as nohup does), it only sees its reads fail: it must not run on.
# Usage: demo_hangup.sh CONSOLE_DEMO
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_demo.sh"
demo=$1

# Ended, or ended and not yet collected by its parent.
program_gone() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 0
    [ "$state" = Z ]
}

for disposition in "default" "ignored"; do
    if [ "$disposition" = ignored ]; then
        start 80 30 bash -c 'trap "" HUP; exec "$0"' "$demo"
    else
        start 80 30 "$demo"
    fi
    demo_to_name_prompt
    pid=$(program_pid)
    tmux_ kill-pane
    wait_until "the program to end after the hang-up ($disposition)" program_gone "$pid"
    tmux_ kill-server 2>/dev/null || true
done
echo "demo_hangup: passed"
