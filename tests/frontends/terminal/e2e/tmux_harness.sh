# Shared steps of the end-to-end runs: a private tmux server, a pane of a given size running
# one program, and waits that poll the pane until it shows what they wait for. A wait's limit
# only stops a run that hangs; no check depends on how fast the program is.
set -euo pipefail

harness_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WAIT_LIMIT_SECONDS=${WAIT_LIMIT_SECONDS:-20}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

if ! command -v tmux >/dev/null; then
    echo "tmux is not installed (scripts/install-deps installs it)"
    exit 77
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/wexhollow-e2e-XXXXXX")
# Each start gets a server of its own: one just killed may still be on its way out.
SOCKET=""
sockets=()
tmux_() { tmux -L "$SOCKET" -f "$harness_dir/tmux.conf" "$@"; }

harness_cleanup() {
    for SOCKET in "${sockets[@]}"; do tmux_ kill-server 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap harness_cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- the pane shows:"
    [ -z "$SOCKET" ] || tmux_ capture-pane -p 2>/dev/null || true
    if [ -s "$WORK/stderr" ]; then
        echo "--- the program's standard error:"
        cat "$WORK/stderr"
    fi
    exit 1
}

# start COLUMNS ROWS PROGRAM [ARGUMENTS...]; variables for the program: start 80 30 env X=1 ...
start() {
    local columns=$1 rows=$2
    shift 2
    rm -f "$WORK/status" "$WORK/pid" "$WORK/stty.before" "$WORK/stty.after"
    SOCKET="wexhollow-e2e-$$-${#sockets[@]}"
    sockets+=("$SOCKET")
    tmux_ new-session -d -x "$columns" -y "$rows" -c "$WORK" -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 \
        bash "$harness_dir/run_in_pane.sh" "$WORK" "$@"
    wait_for_file pid
}

screen_text() { tmux_ capture-pane -p; }
screen_with_colours() { tmux_ capture-pane -p -e; }
# The screen with the cells in the terminal's line-drawing set as the lines they show; the
# plain capture has their letters ('lqqk').
screen_drawn() { screen_with_colours | perl "$harness_dir/line_drawing.pl"; }
screen_line() { screen_text | sed -n "${1}p"; }
line_is() { [ "$(screen_line "$1")" = "$2" ]; }
send() { tmux_ send-keys "$@"; }
send_text() { tmux_ send-keys -l "$1"; }
program_pid() { cat "$WORK/pid"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Polls until the command succeeds, at most WAIT_LIMIT_SECONDS. The command runs anew each
# time: pass a function, not an expression expanded once.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + WAIT_LIMIT_SECONDS))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.05
    done
}

shows() { screen_text | grep -qF -- "$1"; }
lacks() { ! shows "$1"; }
wait_for_text() { wait_until "\"$1\" on the screen" shows "$1"; }
wait_for_no_text() { wait_until "\"$1\" to leave the screen" lacks "$1"; }
wait_for_line() { wait_until "line $1 to read \"$2\"" line_is "$1" "$2"; }
wait_for_file() { wait_until "the file $1" test -e "$WORK/$1"; }
wait_for_exit() { wait_for_file status; }
exit_status() { cat "$WORK/status"; }

expect_status() {
    wait_for_exit
    [ "$(exit_status)" = "$1" ] || fail "exit status $(exit_status), expected $1"
}

expect_terminal_restored() {
    cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
        fail "the terminal modes changed: $(cat "$WORK/stty.before") -> $(cat "$WORK/stty.after")"
}

expect_line() {
    local number=$1 expected=$2 actual
    actual=$(screen_line "$number")
    [ "$actual" = "$expected" ] || fail "line $number is \"$actual\", expected \"$expected\""
}
