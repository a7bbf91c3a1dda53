#!/usr/bin/env bash
# --plain on a terminal: the text stream, not the full screen. Every byte the program sends is
# plain text (no escape sequence at all, so no cursor addressing), each answer shows once as
# the game accepted it, keys act as pressed (Ctrl+C is the game's Break), and the terminal's
# modes come back afterwards, however it ends.
# Usage: game_plain.sh WEXHOLLOW
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_game.sh"
game=$1

# The program waits for the pane's output to be captured before it starts.
start 80 30 bash -c 'until [ -e "$1/go" ]; do sleep 0.05; done; exec "$0" --plain' "$game" "$WORK"
tmux_ pipe-pane -o "cat >>'$WORK/bytes'"
touch "$WORK/go"
wait_for_text "Game graphics and other enhancements by:"
[ "$(tmux_ display -p '#{alternate_on}')" = 0 ] || fail "--plain switched to the full screen"
stream_title_to_name_prompt
send_text "ANN"
send Enter
wait_for_text "Kinda gay name"
screen_text | grep -qxF "Load game or a new game(L/N)?N" ||
    fail "the answer N does not show exactly once after its prompt"
screen_text | grep -qxF "Alright, whats your name?ANN" ||
    fail "the answer ANN does not show exactly once after its prompt"
send C-c
expect_status 130
expect_terminal_restored
[ -s "$WORK/bytes" ] || fail "nothing of the program's output was captured"
if grep -q $'\e' "$WORK/bytes"; then
    fail "the output holds escape sequences: $(grep -ao $'\e[^a-zA-Z]*[a-zA-Z]' "$WORK/bytes" | head -5 | od -c | head -5)"
fi

# A termination signal gives the terminal's echo and line editing back too.
start 80 30 "$game" --plain
wait_for_text "Game graphics and other enhancements by:"
kill -TERM "$(program_pid)"
expect_status 143
expect_terminal_restored

# So does a crash, which ends the program by its own signal.
for crash in SEGV ABRT; do
    start 80 30 "$game" --plain
    wait_for_text "Game graphics and other enhancements by:"
    kill -"$crash" "$(program_pid)"
    expect_status $((128 + $(kill -l "$crash")))
    expect_terminal_restored
done
echo "game_plain: passed"
