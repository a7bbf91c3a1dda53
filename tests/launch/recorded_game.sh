#!/usr/bin/env bash
# Replays one of the recorded games in the text stream and compares the transcript whole with
# the committed one (NAME.txt), or, for the year, day by day (NAME.days).
#   recorded_game.sh PROGRAM RECORDING
set -u
program=$1 recording=$2
fixture=${recording%.rec}
here=$(dirname "$0")
. "$here/transcript_days.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
TMPDIR=$work/tmp "$program" --replay "$recording" < /dev/null > "$work/transcript" 2> "$work/errors"
status=$?
if [ "$status" -ne 0 ] || [ -s "$work/errors" ]; then
    echo "the replay ended with status $status:"
    cat "$work/errors"
    exit 1
fi

if [ -f "$fixture.txt" ]; then
    cmp -s "$fixture.txt" "$work/transcript" && exit 0
    echo "the replay's transcript is not $fixture.txt (scripts/record-games makes it anew):"
    diff -u "$fixture.txt" "$work/transcript" | head -n 80
    exit 1
fi

transcript_days < "$work/transcript" > "$work/days"
cmp -s "$fixture.days" "$work/days" && exit 0
echo "the replay's days are not those of $fixture.days (scripts/record-games makes them anew):"
diff "$fixture.days" "$work/days" | head -n 20
first=$(diff "$fixture.days" "$work/days" | sed -n 's/^> day \([0-9]*\) .*/\1/p' | head -n 1)
if [ -n "$first" ]; then
    echo "day $first as the replay shows it now:"
    awk -v want="$first" 'day == want { print } /TIME TO START A NEW DAY!/ { ++day }' \
        "$work/transcript" | head -n 60
fi
exit 1
