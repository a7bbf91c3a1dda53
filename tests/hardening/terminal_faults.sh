#!/usr/bin/env bash
# The terminal game ended from outside at its waits: SIGTERM, SIGHUP, and the terminal itself
# closed (the tmux window killed), during the intro, a pause and a line input, and right after
# a save is confirmed. Every time the terminal comes back as it was, the program is gone, and
# no half-written save is left: no temporary file, the save file absent or whole.
# Usage: terminal_faults.sh WEXHOLLOW
set -euo pipefail
game=$1
[ -x "$game" ] || { echo "FAIL: $game is not a program"; exit 1; }
LIMIT_SECONDS=20
export LANG=C.UTF-8 LC_ALL=C.UTF-8

WORK=$(mktemp -d "${TMPDIR:-/tmp}/wexhollow-terminal-faults-XXXXXX")
# A known terminal type, the whole 80 x 30 for the game, nothing from the user's setup.
printf '%s\n' 'set -g default-terminal tmux-256color' 'set -g status off' >"$WORK/tmux.conf"
# Each start gets a server of its own: one just killed may still be on its way out.
starts=0
SOCKET="wexhollow-faults-$$-0"
tmux_() { tmux -L "$SOCKET" -f "$WORK/tmux.conf" "$@"; }
cleanup() {
    for ((i = 0; i <= starts; i++)); do
        tmux -L "wexhollow-faults-$$-$i" kill-server 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $case_name: $*"
    tmux_ capture-pane -p 2>/dev/null || true
    [ ! -s "$WORK/stderr" ] || cat "$WORK/stderr"
    exit 1
}

# Polls the condition until it holds; the limit only stops a run that hangs.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + LIMIT_SECONDS))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.05
    done
}
shows() { tmux_ capture-pane -p | grep -qF -- "$1"; }
wait_for_text() { wait_until "\"$1\" on the screen" shows "$1"; }
send() { tmux_ send-keys "$@"; }
type_text() { tmux_ send-keys -l "$1"; }
program_pid() { cat "$WORK/game/pid"; }
exited() { [ -e "$WORK/game/status" ]; }
# Ended, or ended and only waiting for its parent.
gone() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 0
    [ "$state" = Z ]
}

# The pane records the terminal modes before and after the game, the game's process id
# and its exit status, then stays open to be read.
start_game() {
    rm -rf "$WORK/game"
    mkdir -p "$WORK/game"
    cat >"$WORK/pane.sh" <<'PANE'
dir=$1
game=$2
cd "$dir"
ulimit -c 0
stty -g >stty.before
bash -c 'echo $$ >pid; exec "$0"' "$game" 2>stderr
echo $? >status.tmp
stty -g >stty.after
mv status.tmp status
exec sleep 600
PANE
    tmux_ kill-server 2>/dev/null || true
    starts=$((starts + 1))
    SOCKET="wexhollow-faults-$$-$starts"
    tmux_ new-session -d -x 80 -y 30 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 \
        bash "$WORK/pane.sh" "$WORK/game" "$game"
    wait_until "the game to start" test -s "$WORK/game/pid"
}

to_intro() { wait_for_text "Game graphics and other enhancements by:"; }

to_menu() {
    to_intro
    send Right
    wait_for_text "! W E X H O L L O W !"
    send Enter
    wait_for_text "old, and have fun!"
    send Enter
    wait_for_text "Load game or a new game(L/N)?"
    type_text "N"
    send Enter
    wait_for_text "Alright, whats your name?"
    type_text "ANN"
    send Enter
    wait_for_text "And win you play bingo, you get addicted!"
    send Right
    wait_for_text "WHAT DO YOU WANT TO DO?"
}

# A whole save first, so a later one has an old file to keep whole.
with_old_save() {
    type_text "8"
    send Enter
    wait_for_text "What do you want to save it as?"
    type_text "ann"
    send Enter
    wait_for_text "Exit(y/n)?"
    type_text "n"
    send Enter
    wait_for_text "WHAT DO YOU WANT TO DO?"
}

# The moments: where the game is when the end comes.
at_intro() { to_intro; }
at_pause() {
    to_menu
    type_text "1"
    send Enter
    wait_for_text "Press any key"
}
at_line_input() {
    to_menu
    with_old_save
    type_text "8"
    send Enter
    wait_for_text "What do you want to save it as?"
    type_text "an"
}
# The end is sent right behind the Enter that confirms the save: it lands during the save
# or just after it.
at_save() {
    to_menu
    with_old_save
    type_text "8"
    send Enter
    wait_for_text "What do you want to save it as?"
    type_text "ann"
    send Enter
}

expect_no_half_save() {
    local leftovers
    leftovers=$(find "$WORK/game" -name '*.tmp-*' -o -name '.*DAT*' | head -n 5)
    [ -z "$leftovers" ] || fail "temporary files left: $leftovers"
    if [ -e "$WORK/game/ANN.DAT" ]; then
        [ "$(stat -c %s "$WORK/game/ANN.DAT")" = 2820 ] || fail "ANN.DAT is not a whole save"
    fi
}

expect_terminal_restored() {
    cmp -s "$WORK/game/stty.before" "$WORK/game/stty.after" ||
        fail "the terminal modes changed: $(cat "$WORK/game/stty.before") -> $(cat "$WORK/game/stty.after")"
    [ "$(tmux_ display -p '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
        fail "the screen is not the normal one with a cursor"
}

# way | exit status (empty: the terminal is gone, there is no one to report to)
ways=("TERM|143" "HUP|129" "closed terminal|")
moments=(at_intro at_pause at_line_input at_save)

for moment in "${moments[@]}"; do
    for entry in "${ways[@]}"; do
        IFS='|' read -r way status <<<"$entry"
        case_name="$way $moment"
        start_game
        pid=$(program_pid)
        "$moment"
        case $way in
            "closed terminal") tmux_ kill-window ;;
            *) kill -"$way" "$pid" ;;
        esac
        wait_until "the game to end" gone "$pid"
        if [ -n "$status" ]; then
            wait_until "the exit status" exited
            [ "$(cat "$WORK/game/status")" = "$status" ] ||
                fail "exit status $(cat "$WORK/game/status"), expected $status"
            expect_terminal_restored
        fi
        expect_no_half_save
        [ "$moment" != at_line_input ] || [ ! -e "$WORK/game/AN.DAT" ] ||
            fail "a name half typed was saved"
    done
done
echo "terminal_faults: passed"
