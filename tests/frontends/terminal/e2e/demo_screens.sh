#!/usr/bin/env bash
# The console demo under tmux, once per kind of colour terminal: the intro's red credit and
# pinwheel, the 40-column title at double width, the bright white menu, the bingo card frame
# as box-drawing characters, every cell on black, and the cursor only at line input.
# Usage: demo_screens.sh CONSOLE_DEMO
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_demo.sh"
demo=$1

# terminal setting | red (VGA 4) | bright white (VGA 15) | the black background
colour_cases=(
    "TERM=tmux-256color|fg=256:124 bg=256:16 bold=0|fg=256:231 bg=256:16 bold=0"
    "TERM=tmux-256color COLORTERM=truecolor|fg=rgb:170,0,0 bg=rgb:1,1,1 bold=0|fg=rgb:255,255,255 bg=rgb:1,1,1 bold=0"
    "TERM=xterm-16color|fg=ansi:1 bg=ansi:0 bold=0|fg=ansi:15 bg=ansi:0 bold=0"
    "TERM=xterm|fg=ansi:1 bg=ansi:0 bold=0|fg=ansi:7 bg=ansi:0 bold=1"
)

colour_of() { screen_with_colours | perl "$harness_dir/colour_at.pl" "$1"; }
cursor_state() { tmux_ display -p '#{cursor_flag} #{cursor_x} #{cursor_y}'; }

expect_colour() {
    local text=$1 expected=$2 actual
    actual=$(colour_of "$text")
    [ "$actual" = "$expected" ] || fail "$setting: \"$text\" shows $actual, expected $expected"
}

for entry in "${colour_cases[@]}"; do
    IFS='|' read -r setting red white <<<"$entry"
    start 80 30 env $setting "$demo"

    wait_for_demo_intro
    expect_line 8 "                     Game graphics and other enhancements by:"
    expect_colour "Game graphics" "$red"
    expect_colour "$(screen_text | grep -oP '[\x{2801}-\x{28FF}]' | head -1)" "$red"
    [ "$(cursor_state | cut -d' ' -f1)" = 0 ] || fail "$setting: a cursor shows during the pause"
    send Right  # an arrow ends the pause (of an hour) and queues nothing

    wait_for_text "! W E X H O L L O W !"
    expect_line 10 "                      ! W E X H O L L O W !"
    expect_colour "! W E X" "$white"
    send Right

    wait_for_text "WHAT IS YOUR NAME?"
    expect_line 1 "1. GRANNY'S STATUS"
    expect_line 8 "8. SAVE GAME"
    expect_line 10 "   B   I   N   G   O"
    expect_line 11 "┌──────────────────────╖"
    expect_line 12 "│ 7   0    F   52  66  ║"
    expect_line 13 "╘══════════════════════╝"
    expect_colour "1. GRANNY'S STATUS" "$white"
    expect_colour "┌" "$white"
    [ "$(cursor_state)" = "1 19 13" ] || fail "$setting: cursor $(cursor_state), expected it after the prompt"

    send_text "ANN"
    send Enter
    wait_for_text "HELLO ANN"
    send_text "99"
    send Enter
    expect_status 0
    expect_terminal_restored
    tmux_ kill-server
done
echo "demo_screens: all colour settings passed"
