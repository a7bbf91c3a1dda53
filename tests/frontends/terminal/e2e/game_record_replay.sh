#!/usr/bin/env bash
# A game recorded in the terminal keeps every key even when the program is killed outright,
# and its replay in the terminal shows the same screen, in real time, until Ctrl+C ends it; a
# replay that never waits ends by Ctrl+C or a signal too. A recording whose reader goes away
# stops, and the game plays on.
# Usage: game_record_replay.sh WEXHOLLOW
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/steps_game.sh"
game=$1
recording="$WORK/game.rec"

start 80 30 "$game" --record "$recording"
game_to_menu
screen_text >"$WORK/original.screen"
kill -KILL "$(program_pid)"
wait_for_exit
head -n 1 "$recording" | grep -qx "wexhollow-recording 2" || fail "no recording header"
# The last key that reached the game, the one that ended the pause before the menu, is there.
tail -n 1 "$recording" | grep -qx "key [0-9]* other" ||
    fail "the recording does not end with the last key: $(tail -n 1 "$recording")"

# The menu then waits ten hours for its answer, far beyond this test; at a thousand times the
# speed everything before it is quick.
echo "key 36000000 1" >>"$recording"
start 80 30 "$game" --replay "$recording" --speed 1000
wait_for_text "WHAT DO YOU WANT TO DO?"
screen_text >"$WORK/replayed.screen"
cmp -s "$WORK/original.screen" "$WORK/replayed.screen" ||
    fail "the replay's screen differs: $(diff "$WORK/original.screen" "$WORK/replayed.screen")"
send C-c
expect_status 130
expect_terminal_restored

# A recording whose waits are all 0 ms never waits on the terminal, yet Ctrl+C and a
# termination signal end it all the same; its status screens would go on far longer than
# either takes to arrive.
mkdir "$WORK/flooded"
printf '\n\nN\nANN\n\n' | "$game" --seed 1 --dir "$WORK/flooded" --record "$WORK/flood.rec" >/dev/null
sed -i 's/^key [0-9]* /key 0 /' "$WORK/flood.rec"
head -n 300000 <(yes $'key 0 1\nkey 0 enter\nkey 0 enter') >>"$WORK/flood.rec"
for end in "send C-c:130" "kill -TERM:143"; do
    start 80 30 "$game" --replay "$WORK/flood.rec"
    wait_for_text "GRANNY'S STATUS"
    case $end in
        send*) send C-c ;;
        kill*) kill -TERM "$(program_pid)" ;;
    esac
    expect_status "${end#*:}"
    expect_terminal_restored
done

# The reader of a recording sent through a pipe takes the header and leaves: the writes that
# follow meet a broken pipe, which stops the recording and not the game.
mkfifo "$WORK/pipe"
head -c 10 <"$WORK/pipe" >/dev/null &
start 80 30 "$game" --record "$WORK/pipe"
game_to_menu
send_text "1"
send Enter
wait_for_text "MONEY:"
kill -TERM "$(program_pid)"
expect_status 143
expect_terminal_restored
grep -qF "the recording '$WORK/pipe' stops after line " "$WORK/stderr" ||
    fail "the stopped recording is not reported: $(cat "$WORK/stderr")"
echo "game_record_replay: passed"
