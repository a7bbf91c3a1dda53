#!/usr/bin/env bash
# The way to the menu that every game run takes holds on a machine too slow to press a key
# within the intro's 4 seconds: here the arrow meant for the intro waits until the title shows,
# so it lands on the title's wait, and the steps after it must still reach the menu.
# Usage: game_slow_machine.sh WEXHOLLOW
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_game.sh"
game=$1

send() {
    if [ "$1" = Right ] && shows "Game graphics and other enhancements by:"; then
        wait_for_text "! W E X H O L L O W !"
    fi
    tmux_ send-keys "$@"
}

start 80 30 "$game"
game_to_menu
expect_line 1 "1. GRANNY'S STATUS"
send C-c
wait_for_text "Hit any key to return to system"
send x
expect_status 130
echo "game_slow_machine: passed"
