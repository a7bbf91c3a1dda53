#!/usr/bin/env bash
# A terminal larger than the screen shows it centred: in 120 x 40 the 80 x 30 grid starts at
# row 5 and column 20 (from 0), and so does the 80 x 25 title, so it stays where it was
# between the intro and the welcome text; the cursor of a prompt moves with it, and a resize
# centres the screen anew.
# Usage: game_large_terminal.sh WEXHOLLOW
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_game.sh"
game=$1
margin=$(printf '%20s' '')

# Every row above the screen and every column left of it is blank.
expect_blank_margins() {
    local rows=$1 columns=$2
    screen_text | head -n "$rows" | grep -q . && fail "$3: a row above the screen has text"
    screen_text | cut -c "1-$columns" | grep -q '[^ ]' && fail "$3: a column left of the screen has text"
    return 0
}

start 120 40 "$game"
wait_for_line 13 "$margin                     Game graphics and other enhancements by:"
expect_blank_margins 5 20 "the intro"
wait_for_line 15 "$margin                      ! W E X H O L L O W !"
expect_line 17 "$margin            t e x t   v e r s i o n ,   p r e s s   e n t e r ."
expect_blank_margins 5 20 "the title"
game_title_to_load_or_new
game_new_to_menu
menu=("1. GRANNY'S STATUS" "2. GRANNY'S PILLS" "3. GRANNY'S KITCHEN" "4. GRANNY'S BATHROOM"
      "5. GRANNY'S BED" "6. GRANNY'S TV ROOM" "7. GO OUT SOMEWHERE" "8. SAVE GAME")
for i in "${!menu[@]}"; do expect_line $((i + 6)) "$margin${menu[$i]}"; done
expect_line 15 "${margin}WHAT DO YOU WANT TO DO?"
expect_blank_margins 5 20 "the menu"
# At 80 x 30 the prompt's cursor stands at row 9, column 24.
[ "$(tmux_ display -p '#{cursor_y} #{cursor_x}')" = "14 44" ] ||
    fail "the cursor stands at $(tmux_ display -p '#{cursor_y} #{cursor_x}'), not at 14 44"

# Smaller, and still larger than the screen: centred anew, at row 2 and column 10.
tmux_ resize-window -x 100 -y 34
wait_for_line 3 "          1. GRANNY'S STATUS"
expect_line 10 "          8. SAVE GAME"
expect_blank_margins 2 10 "the menu after a resize"
send_text "1"
wait_for_text "WHAT DO YOU WANT TO DO? 1"
[ "$(tmux_ display -p '#{cursor_y} #{cursor_x}')" = "11 35" ] ||
    fail "after the resize the cursor stands at $(tmux_ display -p '#{cursor_y} #{cursor_x}')"
echo "game_large_terminal: passed"
