#!/usr/bin/env bash
# With its output piped (wexhollow | cat) the game speaks the text stream: no full screen,
# the text in the order printed, keys read from the terminal line by line, and the end of
# input (Ctrl+D) ends it with status 0.
# Usage: game_piped_output.sh WEXHOLLOW
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_game.sh"
game=$1

start 80 30 bash -c 'set -o pipefail; "$0" | cat' "$game"
wait_for_text "Game graphics and other enhancements by:"
[ "$(tmux_ display -p '#{alternate_on}')" = 0 ] || fail "the stream switched to the full screen"
stream_title_to_name_prompt
send C-d
expect_status 0
expect_terminal_restored
echo "game_piped_output: passed"
