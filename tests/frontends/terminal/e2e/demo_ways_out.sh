#!/usr/bin/env bash
# Every way the program can end gives the terminal back as it was: the same modes (stty -g),
# the normal screen and a visible cursor. A termination signal ends it with 128 + the signal;
# a crash resets the terminal and dies of its signal.
# Usage: demo_ways_out.sh CONSOLE_DEMO
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_demo.sh"
demo=$1

# how it ends | exit status
ways_out=(
    "normal end|0"
    "fatal report|1"
    "Ctrl+C at line input|130"
    "signal TERM|143"
    "signal HUP|129"
    "signal INT|130"
    "signal QUIT|131"
    "signal SEGV|139"
    "signal ABRT|134"
    "segmentation fault|139"
)

end_the_demo() {
    case $1 in
        "normal end")
            send_text "ANN"
            send Enter
            wait_for_text "WHAT DO YOU WANT TO DO?"
            send_text "99"
            send Enter
            ;;
        "fatal report")
            send_text "FATAL"
            send Enter
            wait_for_text "Hit any key to return to system"
            shows "Disk full in module WEXHOLLW at address " || fail "no fatal report"
            send Right
            ;;
        "Ctrl+C at line input")
            send_text "AB"
            send C-c
            wait_for_text "WHAT IS YOUR NAME? AB*Break*"
            wait_for_text "Hit any key to return to system"
            send x
            ;;
        "signal "*) kill -"${1#signal }" "$(program_pid)" ;;
        "segmentation fault")
            send_text "CRASH"
            send Enter
            ;;
    esac
}

for entry in "${ways_out[@]}"; do
    IFS='|' read -r way status <<<"$entry"
    start 80 30 "$demo"
    demo_to_name_prompt
    end_the_demo "$way"
    wait_for_exit
    [ "$(exit_status)" = "$status" ] || fail "$way: exit status $(exit_status), expected $status"
    cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "$way: the terminal modes changed"
    [ "$(tmux_ display -p '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
        fail "$way: the screen is not the normal one with a cursor"
    tmux_ kill-server
done
echo "demo_ways_out: passed"
