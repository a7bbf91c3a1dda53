#!/usr/bin/env bash
# A terminal smaller than the screen shows one message with the size needed and the size
# there is, and holds the game: a timed pause does not run out and typed keys wait. Back at
# full size the screen is redrawn whole, with nothing lost.
# Usage: demo_resize.sh CONSOLE_DEMO
source "$(dirname "$0")/tmux_harness.sh"
demo=$1

# Held during the intro's timed pause, here of 4 seconds: the terminal is too small from the
# start, so the pause begins held whatever the machine's speed. Held 5 seconds, it must still
# have its whole 4 seconds to run once the terminal is large enough again.
start 70 30 "$demo" 4
wait_for_text "Wexhollow needs a terminal of 80 x 30 characters; this one is 70 x 30."
hold_began=$(now_ms)
held_five_seconds() { [ $(($(now_ms) - hold_began)) -ge 5000 ]; }
wait_until "five seconds to pass" held_five_seconds
shows "this one is 70 x 30." || fail "the message left while the terminal was still too small"
restored=$(now_ms)
tmux_ resize-window -x 80 -y 30
# Had the time held counted, the pause would be over and the title would follow at once. Only
# the paints of the message and the intro count against it, so more than half of its 4
# seconds must be left; a slow machine shows the title only later.
wait_for_text "! W E X H O L L O W !"
ran=$(($(now_ms) - restored))
[ "$ran" -ge 2000 ] || fail "the intro's pause ended ${ran} ms after the resize: it ran while held"
send Right
wait_for_text "WHAT IS YOUR NAME?"

# Held at line input: the keys typed while too small arrive when the screen is back.
before=$(screen_text)
tmux_ resize-window -x 60 -y 20
wait_for_text "60 x 20."  # the message wraps at 60 columns
lacks "WHAT IS YOUR NAME?" || fail "the screen shows beside the message"
send_text "ZED"
tmux_ resize-window -x 80 -y 29
wait_for_text "this one is 80 x 29."
tmux_ resize-window -x 80 -y 30
wait_for_text "WHAT IS YOUR NAME? ZED"
expected=$(printf '%s\n' "$before" | sed 's/^WHAT IS YOUR NAME?$/WHAT IS YOUR NAME? ZED/')
[ "$(screen_text)" = "$expected" ] || fail "the screen came back changed"

# Larger than needed is fine: the screen stays at the top left.
tmux_ resize-window -x 100 -y 40
wait_until "the larger terminal to settle" test "$(tmux_ display -p '#{window_width}')" = 100
send Enter
wait_for_text "HELLO ZED"
expect_line 1 "1. GRANNY'S STATUS"

send_text "99"
send Enter
expect_status 0
expect_terminal_restored
echo "demo_resize: passed"
