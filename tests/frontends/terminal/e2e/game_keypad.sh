#!/usr/bin/env bash
# The numeric keypad answers as the number row does, with every terminal type the game is
# played in: keypad digits, point, minus and plus type their characters and keypad Enter is
# Enter in application mode (ESC O p ... ESC O y, ESC O M), which the game asks for; an arrow
# or a function key, known to the type or not, is one key that types nothing and erases
# nothing. The bytes a terminal sends are sent as they are. (Outside application mode a keypad
# sends the number row's own characters.)
# Usage: game_keypad.sh WEXHOLLOW
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_game.sh"
game=$1

# TERM [COLORTERM]: tmux's own, xterm's with 256, 16 and 8 colours and direct colour, screen's,
# the Linux console's, the VT220's and the VT100's, and rxvt's.
terminal_types=(
    "tmux-256color"
    "tmux-256color truecolor"
    "xterm-256color"
    "xterm-256color truecolor"
    "xterm-16color"
    "xterm"
    "screen-256color"
    "linux"
    "vt220"
    "vt100"
    "rxvt-unicode-256color"
)

# Application-mode keypad keys by their last byte after ESC O.
keypad() {
    local key bytes=()
    for key in "$@"; do
        case $key in
            [0-9]) bytes+=(1b 4f "$(printf '%x' $((0x70 + key)))") ;;
            .) bytes+=(1b 4f 6e) ;;
            -) bytes+=(1b 4f 6d) ;;
            +) bytes+=(1b 4f 6b) ;;
            Enter) bytes+=(1b 4f 4d) ;;
        esac
    done
    send -H "${bytes[@]}"
}

tested=0
for entry in "${terminal_types[@]}"; do
    read -r type colorterm <<<"$entry"
    if ! infocmp "$type" >/dev/null 2>&1; then
        echo "game_keypad: $type is not installed here (ncurses-term has it), not tried"
        continue
    fi
    start 80 30 env TERM="$type" COLORTERM="${colorterm:-}" "$game"
    game_to_load_or_new
    send_text "N"
    keypad Enter
    wait_for_text "Alright, whats your name?"

    # At a name prompt: the application keypad's characters, an arrow (CSI), a function key
    # (SS3) and an unknown key with parameters between them.
    keypad 1 2
    send -H 1b 5b 41
    keypad . - +
    send -H 1b 4f 50
    keypad 0 9
    send -H 1b 5b 32 30 30 3b 35 7e
    send_text "7"
    wait_until "$type: the keypad's characters at the name prompt" \
        shows "Alright, whats your name?12.-+097"
    keypad Enter
    wait_for_text "12.-+097 ? Kinda gay name"
    wait_for_text "And win you play bingo, you get addicted!"
    keypad Enter
    wait_for_text "WHAT DO YOU WANT TO DO?"

    # At the menu: keypad 1 and keypad Enter open the status screen.
    keypad 1 Enter
    wait_until "$type: keypad 1 and Enter at the menu" shows "GRANNY'S STATUS"
    wait_for_text "YOUR HEALTH IS:"
    lacks "Redo from start" || fail "$type: a keypad answer was refused"
    tmux_ kill-server
    tested=$((tested + 1))
done
[ "$tested" -gt 0 ] || fail "no terminal type to try"
echo "game_keypad: passed with $tested terminal types"
