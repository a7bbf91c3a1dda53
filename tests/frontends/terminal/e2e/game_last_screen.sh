#!/usr/bin/env bash
# The last screen stays readable once the program has ended: the terminal's normal screen
# gets the final screen's text (without the blank rows below it) in its own columns, after the
# 100th birthday and after a fatal report. A terminal type without a screen of its own (the
# Linux console's) keeps the game's screen as it was, and gets no second copy.
# Usage: game_last_screen.sh WEXHOLLOW
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_game.sh"
game=$1
repository=$(cd "$(dirname "$0")/../../../.." && pwd)
ENDING_LIMIT_SECONDS=120

expect_normal_screen() {
    [ "$(tmux_ display -p '#{alternate_on}')" = "0" ] || fail "$1: still on the game's own screen"
}

count_of() { screen_text | grep -cxF -- "$1" || true; }

load_game() {
    game_to_load_or_new
    send_text "L"
    send Enter
    wait_for_text "What file do you want to open?"
    send_text "$1"
    send Enter
}

# A fatal report, with each type: the report and the answer that caused it stay, once, in the
# columns they had on the game's screen, even where that screen stood centred.
for run in "tmux-256color 80 30" "linux 80 30" "tmux-256color 120 40"; do
    read -r type columns rows <<<"$run"
    start "$columns" "$rows" env TERM="$type" "$game"
    load_game "../x"
    wait_for_text "Hit any key to return to system"
    send Right
    wait_for_exit
    expect_normal_screen "$run"
    [ "$(count_of "What file do you want to open? ../x")" = 1 ] ||
        fail "$run: the answer is not on the screen once"
    report=$(screen_text | grep -c "^Bad file name in module .* at address " || true)
    [ "$report" = 1 ] || fail "$run: the fatal report is on the screen $report times"
    tmux_ kill-server
done

# The 100th birthday, from a game saved on its eve: the bed, the night, the credits. Enter
# answers each of the night's prompts once the screen shows it (one typed ahead would answer
# the next, and at last the credits' own); once the credits roll, arrows cut their pauses
# short.
cp "$repository/tests/fixtures/saves/eve-of-the-birthday.dat" "$WORK/EVE.DAT"
start 80 30 "$game"
load_game "eve"
wait_for_text "WHAT DO YOU WANT TO DO?"
send_text "5"
send Enter
wait_for_text "GO TO BED?"
send_text "Y"
send Enter
for prompt in "YOU JUST WOKE UP WITH YOUR DOG LICKING YOUR FACE..." \
    "ANYWAY, TIME TO START A NEW DAY!" "NOW FOR THE CREDITS..."; do
    wait_for_text "$prompt"
    send Enter
done
deadline=$((SECONDS + ENDING_LIMIT_SECONDS))
until [ -e "$WORK/status" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for the end of the credits"
    send Right
    sleep 0.1
done
expect_status 0
expect_normal_screen "the birthday"
expect_line 1 "NOW YOU CAN HAVE MORE MONEY!"
expect_line 2 "OPEN FILE AS (PLUMTOAST) TO UNLOCK CHEAT"
expect_line 3 "THE FINAL END"
# The blank rows below the text were left out: the shell's prompt would come next.
[ "$(tmux_ display -p '#{cursor_y} #{cursor_x}')" = "3 0" ] ||
    fail "the cursor stands at $(tmux_ display -p '#{cursor_y} #{cursor_x}'), not below the text"
echo "game_last_screen: passed"
