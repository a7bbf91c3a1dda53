#!/usr/bin/env bash
# Line input in the terminal: Escape erases the line at once, Backspace the last character,
# a character of the code page is typed as itself and one outside it leaves no trace.
# Usage: demo_line_editing.sh CONSOLE_DEMO
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_demo.sh"
demo=$1
prompt_line=14

start 80 30 "$demo"
demo_to_name_prompt

send_text "ABC"
wait_for_text "WHAT IS YOUR NAME? ABC"
send Escape
wait_until "Escape to erase the line" line_is $prompt_line "WHAT IS YOUR NAME?"

send_text "XY"
send BSpace
send_text "é€"
send_text "╬"
wait_for_text "WHAT IS YOUR NAME? Xé╬"
expect_line $prompt_line "WHAT IS YOUR NAME? Xé╬"
send Enter
wait_for_text "HELLO Xé╬"

send_text "99"
send Enter
expect_status 0
expect_terminal_restored
echo "demo_line_editing: passed"
