#!/usr/bin/env bash
# The terminal game ended from outside at its waits: SIGTERM, SIGHUP, and the terminal itself
# closed (the tmux window killed), during the intro, a pause and a line input, and right after
# a save is confirmed. Every time the terminal comes back as it was, the program is gone, and
# no half-written save is left: no temporary file, the save file absent or whole.
# Usage: terminal_faults.sh WEXHOLLOW
game=$(realpath "$1")
[ -x "$game" ] || { echo "FAIL: $game is not a program"; exit 1; }
# The pane, the waits, the terminal-mode notes and the way to the menu are the terminal
# end-to-end runs' own.
source "$(dirname "$0")/../frontends/terminal/e2e/tmux_harness.sh"
source "$(dirname "$0")/../frontends/terminal/e2e/steps_game.sh"

# Ended, or ended and only waiting for its parent.
gone() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 0
    [ "$state" = Z ]
}

# A fresh game in the harness's pane, with no save left from the case before.
start_game() {
    rm -f "$WORK"/*.DAT "$WORK"/.*.tmp-*
    start 80 30 "$game"
}

to_intro() { wait_for_text "Game graphics and other enhancements by:"; }

# A whole save first, so a later one has an old file to keep whole.
with_old_save() {
    send_text "8"
    send Enter
    wait_for_text "What do you want to save it as?"
    send_text "ann"
    send Enter
    wait_for_text "Exit(y/n)?"
    send_text "n"
    send Enter
    wait_for_text "WHAT DO YOU WANT TO DO?"
}

# The moments: where the game is when the end comes. The intro's pause runs out by itself,
# so on a slow machine the end may reach the title's wait instead: a wait all the same.
at_intro() { to_intro; }
at_pause() {
    game_to_menu
    send_text "1"
    send Enter
    wait_for_text "Press any key"
}
at_line_input() {
    game_to_menu
    with_old_save
    send_text "8"
    send Enter
    wait_for_text "What do you want to save it as?"
    send_text "an"
    wait_for_text "What do you want to save it as? an"
}
# The end is sent right behind the Enter that confirms the save: it lands during the save
# or just after it.
at_save() {
    game_to_menu
    with_old_save
    send_text "8"
    send Enter
    wait_for_text "What do you want to save it as?"
    send_text "ann"
    send Enter
}

expect_no_half_save() {
    local leftovers
    leftovers=$(find "$WORK" -maxdepth 1 -name '*.tmp-*' -o -name '.*DAT*' | head -n 5)
    [ -z "$leftovers" ] || fail "temporary files left: $leftovers"
    if [ -e "$WORK/ANN.DAT" ]; then
        [ "$(stat -c %s "$WORK/ANN.DAT")" = 2820 ] || fail "ANN.DAT is not a whole save"
    fi
}

# Besides the modes: the normal screen, with its cursor, is back.
expect_normal_screen() {
    [ "$(tmux_ display -p '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
        fail "the screen is not the normal one with a cursor"
}

# way | exit status (empty: the terminal is gone, there is no one to report to)
ways=("TERM|143" "HUP|129" "closed terminal|")
moments=(at_intro at_pause at_line_input at_save)

for moment in "${moments[@]}"; do
    for entry in "${ways[@]}"; do
        IFS='|' read -r way status <<<"$entry"
        echo "case: $way $moment"
        start_game
        pid=$(program_pid)
        "$moment"
        case $way in
            "closed terminal") tmux_ kill-window ;;
            *) kill -"$way" "$pid" ;;
        esac
        wait_until "the game to end" gone "$pid"
        if [ -n "$status" ]; then
            expect_status "$status"
            expect_terminal_restored
            expect_normal_screen
        fi
        expect_no_half_save
        [ "$moment" != at_line_input ] || [ ! -e "$WORK/AN.DAT" ] ||
            fail "a name half typed was saved"
    done
done
echo "terminal_faults: passed"
