#!/usr/bin/env bash
# The game's ways out give the terminal back as it was (stty -g is unchanged): the exit after
# saving, Ctrl+C at the menu, the termination signals.
# Usage: game_ways_out.sh WEXHOLLOW
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_game.sh"
game=$1

# how it ends | exit status
ways_out=(
    "save and exit|0"
    "Ctrl+C at the menu|130"
    "signal TERM|143"
    "signal HUP|129"
)

for entry in "${ways_out[@]}"; do
    IFS='|' read -r way status <<<"$entry"
    start 80 30 "$game"
    game_to_menu
    case $way in
        "save and exit")
            send_text "8"
            send Enter
            wait_for_text "What do you want to save it as?"
            send_text "T"
            send Enter
            wait_for_text "Exit(y/n)?"
            send_text "y"
            send Enter
            ;;
        "Ctrl+C at the menu")
            send C-c
            wait_for_text "Hit any key to return to system"
            send Right
            ;;
        "signal "*) kill -"${way#signal }" "$(program_pid)" ;;
    esac
    wait_for_exit
    [ "$(exit_status)" = "$status" ] || fail "$way: exit status $(exit_status), expected $status"
    cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "$way: the terminal modes changed"
    [ "$(tmux_ display -p '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
        fail "$way: the screen is not the normal one with a cursor"
    tmux_ kill-server
done
[ -s "$WORK/T.DAT" ] || fail "the save file is missing"
echo "game_ways_out: passed"
