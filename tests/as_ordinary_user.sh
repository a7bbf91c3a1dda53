#!/usr/bin/env bash
# Runs a test program as the ordinary user 65534, from root. The checkout may lie where only
# root may enter (a private temporary folder, root's home), so the program is copied to a
# fresh folder that user can reach, and runs there with a temporary folder of its own.
# Usage: as_ordinary_user.sh PROGRAM [ARGUMENTS...]; 77 means skipped, with the reason.
set -euo pipefail
user=65534
program=$1
shift

skip() {
    echo "SKIP: $*"
    exit 77
}

[ "$(id -u)" = 0 ] || skip "only root can run a program as user $user"
command -v setpriv >/dev/null || skip "setpriv (util-linux) is not installed"
as_user() { setpriv --reuid=$user --regid=$user --clear-groups "$@"; }

place=$(mktemp -d /tmp/wexhollow-as-user-XXXXXX)
trap 'rm -rf "$place"' EXIT
chmod 0755 "$place"
cp "$program" "$place/"
copy="$place/$(basename "$program")"
install -d -o $user -g $user "$place/tmp"
# /tmp itself may be closed to others or mounted without execution.
as_user test -x "$copy" || skip "user $user can neither reach nor run $copy"

cd "$place/tmp"
TMPDIR="$place/tmp" as_user "$copy" "$@"
