#!/usr/bin/env bash
# Every signal whose default action ends a program, sent to the terminal game while it waits,
# gives the terminal back as it was (stty -g unchanged, the normal screen with a cursor) and
# ends it with 128 plus the signal, and so does SIGTERM in the middle of a long paste. A save
# over the file-size limit shows "Disk full" and the game goes on.
# Usage: terminal_signals.sh WEXHOLLOW
game=$(realpath "$1")
[ -x "$game" ] || { echo "FAIL: $game is not a program"; exit 1; }
source "$(dirname "$0")/../frontends/terminal/e2e/tmux_harness.sh"
source "$(dirname "$0")/../frontends/terminal/e2e/steps_game.sh"

expect_normal_screen() {
    [ "$(tmux_ display -p '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
        fail "$1: the screen is not the normal one with a cursor"
}

# The termination signals, and the crash traps SIGSYS and SIGTRAP, which reset the terminal
# and die by their signal: the shell reports 128 plus the signal either way.
signals=(HUP INT QUIT TERM USR1 USR2 PIPE ALRM VTALRM PROF XCPU IO STKFLT PWR
         RTMIN RTMIN+1 RTMAX-1 RTMAX SYS TRAP)

for name in "${signals[@]}"; do
    number=$(kill -l "$name")
    echo "case: SIG$name ($number)"
    start 80 30 "$game"
    # Whether the intro still pauses or the title already waits, the signal lands in a wait.
    wait_for_text "Game graphics and other enhancements by:"
    kill -s "$name" "$(program_pid)"
    expect_status $((128 + number))
    expect_terminal_restored
    expect_normal_screen "SIG$name"
    tmux_ kill-server
done

# The bytes the program has read so far.
bytes_read() { awk '$1 == "rchar:" { print $2 }' "/proc/$(program_pid)/io"; }
has_read_since() { [ $(($(bytes_read) - $1)) -ge 65536 ]; }

# A paste keeps keys coming faster than the game takes them: the terminal reads them as they
# come and the text stream (--plain) answers its waits from keys already read, and before, a
# signal waited for the paste's end. Every "1" shows the status screen again; the signal goes
# once the program has read a good part of the paste.
head -c 16000000 <(yes 1) >"$WORK/paste"
for plain in "" --plain; do
    echo "case: SIGTERM in a paste${plain:+ with $plain}"
    start 80 30 "$game" $plain
    if [ -z "$plain" ]; then game_to_menu; else stream_title_to_name_prompt; fi
    before=$(bytes_read)
    tmux_ load-buffer "$WORK/paste"
    tmux_ paste-buffer
    wait_until "the program to read the paste" has_read_since "$before"
    kill -TERM "$(program_pid)"
    expect_status 143
    expect_terminal_restored
    tmux_ kill-server
done

echo "case: a save over the file-size limit"
start 80 30 bash -c 'ulimit -f 2 && exec "$0"' "$game"
game_to_menu
send_text "8"
send Enter
wait_for_text "What do you want to save it as?"
send_text "ann"
send Enter
wait_for_text "Disk full"
send Enter
wait_for_no_text "Disk full"
wait_for_text "WHAT DO YOU WANT TO DO?"
send_text "1"
send Enter
wait_for_text "Press any key"
leftovers=$(find "$WORK" -maxdepth 1 -name '*.DAT' -o -name '.*DAT*' | head -n 5)
[ -z "$leftovers" ] || fail "the refused save left files: $leftovers"
kill -TERM "$(program_pid)"
expect_status 143
expect_terminal_restored
echo "terminal_signals: passed"
