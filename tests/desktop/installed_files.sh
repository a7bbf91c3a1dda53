#!/usr/bin/env bash
# cmake --install puts the programs, the manual page (under both names), the menu entries, the
# metainfo and the icon at every size where desktops look, and the menu entries start the game
# with its files in the user's data directory.
# Usage: installed_files.sh BUILD_DIR
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
share=$work/usr/share
app=org.wexhollow.Wexhollow
for path in bin/wexhollow bin/wexhollow-window share/man/man6/wexhollow.6 share/man/man6/wexhollow-window.6 \
            share/applications/$app.desktop share/applications/$app.Terminal.desktop \
            share/metainfo/$app.metainfo.xml share/icons/hicolor/scalable/apps/$app.svg; do
    [ -s "$work/usr/$path" ] || fail "nothing installed at $path"
done

# Each PNG is as large as its directory says and keeps its transparency: the width, the height
# and the colour type (6, with alpha) stand in its header.
for size in 16 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$app.png
    [ -s "$png" ] || fail "no ${size}x${size} icon"
    read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
    height=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
    colour_type=$(od -An -tu1 -j25 -N1 "$png" | tr -d ' ')
    [ "$colour_type" = 6 ] || fail "the ${size}x${size} icon has no alpha (colour type $colour_type)"
done

# Both programs answer their options before they look for a terminal or a display.
version=$(DISPLAY= WAYLAND_DISPLAY= "$work/usr/bin/wexhollow-window" --version) ||
    fail "wexhollow-window --version ended with $?"
[[ $version == "wexhollow-window "[0-9]* ]] || fail "wexhollow-window --version says '$version'"

# The manual page is found under both programs' names, its heading filled in by the build.
[ "$(readlink "$share/man/man6/wexhollow-window.6")" = wexhollow.6 ] ||
    fail "share/man/man6/wexhollow-window.6 is not a link to wexhollow.6"
heading=$(head -1 "$share/man/man6/wexhollow.6")
[[ $heading == *"\"Wexhollow ${version#wexhollow-window }\""* && $heading != *@* ]] ||
    fail "the manual page's heading is '$heading'"
status=0
DISPLAY= WAYLAND_DISPLAY= "$work/usr/bin/wexhollow-window" --plain 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "wexhollow-window --plain ended with $status"
grep -qx "wexhollow-window: unknown option '--plain'; see 'wexhollow-window --help'" "$work/err" ||
    fail "wexhollow-window --plain said: $(cat "$work/err")"

# The menu entry's command, run as a desktop would, from a directory of no importance.
exec_of() { sed -n 's/^Exec=//p' "$share/applications/$1"; }
run_entry() {
    local entry=$1
    shift
    local command
    read -r -a command <<<"$(exec_of "$entry")"
    command[0]=$work/usr/bin/${command[0]}
    (cd "$work/elsewhere" && env "$@" "${command[@]}")
}
mkdir -p "$work/elsewhere" "$work/home"

terminal_exec=$(exec_of "$app.Terminal.desktop")
[ "$terminal_exec" = "wexhollow --user-dir" ] || fail "the terminal entry runs '$terminal_exec'"
printf '\n\nN\nANN\n\n8\nT\ny\n' |
    run_entry "$app.Terminal.desktop" XDG_DATA_HOME="$work/data" HOME="$work/home" >"$work/out" ||
    fail "the terminal entry's game ended with $?"
[ -f "$work/data/wexhollow/T.DAT" ] || fail "the save is not in \$XDG_DATA_HOME/wexhollow"
[ "$(stat -c %a "$work/data/wexhollow")" = 700 ] || fail "the data directory is not private"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files landed where the launcher was: $(ls -A "$work/elsewhere")"

# Without XDG_DATA_HOME the files go to ~/.local/share/wexhollow. The window program makes the
# directory before it finds out that there is no display.
status=0
run_entry "$app.desktop" -u XDG_DATA_HOME HOME="$work/home" DISPLAY= WAYLAND_DISPLAY= \
    2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "the window entry without a display ended with $status: $(cat "$work/err")"
[ -d "$work/home/.local/share/wexhollow" ] || fail "the window entry made no ~/.local/share/wexhollow"
echo "installed files: passed"
