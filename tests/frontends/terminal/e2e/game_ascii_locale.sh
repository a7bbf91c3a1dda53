#!/usr/bin/env bash
# Without a UTF-8 locale (none set, C, POSIX) the game still plays, in ASCII alone: the intro's
# banner and the bingo card's frame in the terminal's line-drawing set, the pinwheel in ASCII
# by how much of each cell it covers, and the last screen's text left in ASCII once it ends.
# Usage: game_ascii_locale.sh WEXHOLLOW
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_game.sh"
game=$1

# The banner's double lines as the set's single ones.
banner=(
    "                          ┌──┐"
    "                          │┌┐│"
    "                          ││││"
    "                          │└┴┼┐"
    "                          └──┘└┬┐┌┐"
    "                               │└┘│"
    "                               └──┴────────────────"
)

drawn_line() { screen_drawn | sed -n "${1}p"; }
expect_drawn_line() {
    local actual
    actual=$(drawn_line "$1")
    [ "$actual" = "$2" ] || fail "$3: line $1 shows \"$actual\", expected \"$2\""
}
# Not one byte beyond ASCII reached the screen: tmux would show it as the character it is.
expect_ascii_only() {
    ! screen_text | LC_ALL=C grep -q '[^ -~]' || fail "$1: the screen has characters beyond ASCII"
}

expect_ascii_intro() {
    wait_for_text "A.K.A. Quillmarsh"
    expect_ascii_only "$1"
    for i in "${!banner[@]}"; do expect_drawn_line $((i + 17)) "${banner[$i]}" "$1"; done
    # The pinwheel above the banner: dots at its thin rim, '#' where its lines crowd.
    local row
    for row in 10 11 12 13 14 15 16; do
        screen_line $row | grep -qE '^ +[.:+#][ .:+#]*$' || fail "$1: pinwheel row $row is \"$(screen_line $row)\""
    done
    screen_line 13 | grep -qF "####" || fail "$1: the pinwheel's middle is \"$(screen_line 13)\""
}

# environment for the game (env's arguments)
locales=("-u LANG -u LC_ALL -u LC_CTYPE" "LC_ALL=C LANG=C" "-u LC_ALL LANG=POSIX")

for setting in "${locales[@]:1}"; do
    start 80 30 env $setting "$game"
    expect_ascii_intro "$setting"
    tmux_ kill-server
done

# No locale at all, played to the bingo card and its Break.
start 80 30 env ${locales[0]} "$game"
expect_ascii_intro "no locale"
game_to_menu
expect_line 1 "1. GRANNY'S STATUS"
expect_line 8 "8. SAVE GAME"
game_menu_to_bingo_card
expect_ascii_only "the card"
expect_drawn_line 2 "┌──────────────────────┐" "the card"
for row in 3 4 5 6 7; do
    drawn_line $row | grep -qP '^│.{22}│$' || fail "card row $row is \"$(drawn_line $row)\""
done
expect_drawn_line 8 "└──────────────────────┘" "the card"

send C-c
wait_for_text "Hit any key to return to system"
send x
expect_status 130
expect_terminal_restored
# The shell's screen keeps the card in ASCII: it takes no line-drawing set.
[ "$(tmux_ display -p '#{alternate_on}')" = "0" ] || fail "still on the game's own screen"
expect_ascii_only "the last screen"
expect_line 2 "+----------------------+"
screen_line 3 | grep -qP '^\|.{22}\|$' || fail "the kept card's row 3 is \"$(screen_line 3)\""
expect_line 8 "+======================+"
echo "game_ascii_locale: passed"
