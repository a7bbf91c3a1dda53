#!/usr/bin/env bash
# The game under tmux: the title at double width, the bright white menu, Escape at the name
# prompt, and the bingo card's frame of box-drawing characters, which survives a
# resize below 80 x 30 and back. Ctrl+C at the card's prompt ends it with the terminal restored.
# Usage: game_screens.sh WEXHOLLOW
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_game.sh"
game=$1
white="fg=256:231 bg=256:16 bold=0"

colour_of() { screen_with_colours | perl "$harness_dir/colour_at.pl" "$1"; }
expect_colour() {
    local actual
    actual=$(colour_of "$1")
    [ "$actual" = "$2" ] || fail "\"$1\" shows $actual, expected $2"
}

# The intro's 4-second pause runs out by itself, so no key has to beat it; the title then
# waits for a key as long as it takes.
start 80 30 "$game"
# Its last row first: the rows above it are painted before it.
wait_for_line 13 "    p o s s i b l e   g r a p h i c s   v e r s i o n   i n   f u t u r e"
expect_line 10 "                      ! W E X H O L L O W !"
expect_line 12 "            t e x t   v e r s i o n ,   p r e s s   e n t e r ."
send Enter
wait_for_text "old, and have fun!"
expect_colour "Welcome to Wexhollow" "$white"
send Enter
wait_for_text "Load game or a new game(L/N)?"
send_text "N"
send Enter

# Escape erases the whole line at once.
wait_for_text "Alright, whats your name?"
name_line=$(screen_text | grep -n "Alright, whats your name?" | cut -d: -f1)
send_text "BOB"
wait_for_text "Alright, whats your name?BOB"
send Escape
wait_until "Escape to erase the name" line_is "$name_line" "Alright, whats your name?"
send_text "ANN"
send Enter
wait_for_text "ANN ? Kinda gay name, but then again its a pretty gay game."
wait_for_text "And win you play bingo, you get addicted!"
send Right

wait_for_text "WHAT DO YOU WANT TO DO?"
menu=("1. GRANNY'S STATUS" "2. GRANNY'S PILLS" "3. GRANNY'S KITCHEN" "4. GRANNY'S BATHROOM"
      "5. GRANNY'S BED" "6. GRANNY'S TV ROOM" "7. GO OUT SOMEWHERE" "8. SAVE GAME")
for i in "${!menu[@]}"; do expect_line $((i + 1)) "${menu[$i]}"; done
expect_colour "1. GRANNY'S STATUS" "$white"
expect_colour "8. SAVE GAME" "$white"

game_menu_to_bingo_card
expect_line 1 "   B   I   N   G   O"
expect_line 2 "┌──────────────────────╖"
for row in 3 4 5 6 7; do
    screen_line $row | grep -qP '^│.{22}║$' || fail "card row $row is \"$(screen_line $row)\""
done
screen_line 5 | grep -qP '^│.{9} F  ' || fail "no free space in the middle row"
expect_line 8 "╘══════════════════════╝"
expect_colour "┌" "$white"

# Too small, then whole again: the card is exactly as it was.
card=$(screen_text)
tmux_ resize-window -x 80 -y 24
wait_for_text "Wexhollow needs a terminal of 80 x 30 characters; this one is 80 x 24."
tmux_ resize-window -x 80 -y 30
wait_for_text "THE NEXT NUMBER IS.."
[ "$(screen_text)" = "$card" ] || fail "the card came back changed"

send C-c
wait_for_text "THE NEXT NUMBER IS..*Break*"
wait_for_text "Hit any key to return to system"
send x
expect_status 130
expect_terminal_restored
echo "game_screens: passed"
