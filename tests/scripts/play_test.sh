#!/usr/bin/env bash
# scripts/play with the machine's tools stood in for: it installs what it is asked for, builds
# the terminal's program and the window's where the build has it, lets the build's own output
# through, says how to start the window, and starts the program asked for with the game's
# arguments. The stand-ins log what they were asked to do.
# Usage: play_test.sh REPOSITORY
set -euo pipefail
repository=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/wexhollow-play-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- the log:"
    cat "$work/log" 2>/dev/null || true
    echo "--- scripts/play wrote:"
    cat "$work/output" 2>/dev/null || true
    exit 1
}

# A checkout of scripts/play alone, beside stand-ins for install-deps, cmake and ninja.
mkdir -p "$work/checkout/scripts" "$work/bin"
cp "$repository/scripts/play" "$work/checkout/scripts/play"
cat >"$work/checkout/scripts/install-deps" <<STUB
#!/usr/bin/env bash
echo "install-deps \$*" >>"$work/log"
STUB
cat >"$work/bin/cmake" <<STUB
#!/usr/bin/env bash
echo "cmake \$*" >>"$work/log"
if [ "\$1" = --build ]; then
    echo "[1/1] Linking CXX executable the programs"
    shift 3
    for target in "\$@"; do
        printf '#!/bin/sh\necho "%s started with: \$*"\n' "\$target" >"build/\$target"
        chmod +x "build/\$target"
    done
else
    mkdir -p build
    echo "-- Build files have been written to: build"
fi
STUB
# The build has the window's program when the test says the machine has SDL2.
cat >"$work/bin/ninja" <<STUB
#!/usr/bin/env bash
[ "\$*" = "-C build -t query wexhollow-window" ] || exit 2
[ -e "$work/has-sdl2" ]
STUB
chmod +x "$work/checkout/scripts/install-deps" "$work/bin/cmake" "$work/bin/ninja"

# name | arguments | whether the machine has SDL2 | packages asked for | programs built |
# what starts | the hint about the window, or nothing | status
cases=(
    "terminal with SDL2|--seed 7|yes|play|wexhollow wexhollow-window|wexhollow started with: --seed 7|the window: build/wexhollow-window, or scripts/play --window|0"
    "terminal without SDL2|--seed 7|no|play|wexhollow|wexhollow started with: --seed 7|the window: scripts/play --window installs what it needs|0"
    "window|--window --user-dir|yes|window|wexhollow wexhollow-window|wexhollow-window started with: --user-dir||0"
    "window that cannot be built|--window|no|window|||the build found no SDL2, zlib or libpng|1"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name arguments sdl2 packages built started hint status <<<"$entry"
    rm -rf "$work/checkout/build" "$work/log" "$work/has-sdl2"
    [ "$sdl2" = no ] || touch "$work/has-sdl2"
    actual_status=0
    # shellcheck disable=SC2086 # the arguments are words
    PATH="$work/bin:$PATH" "$work/checkout/scripts/play" $arguments >"$work/output" 2>&1 ||
        actual_status=$?
    [ "$actual_status" = "$status" ] || fail "$name: status $actual_status, expected $status"
    grep -qxF "install-deps $packages" "$work/log" || fail "$name: install-deps was not asked for $packages"
    grep -qF -- "-- Build files have been written to" "$work/output" || fail "$name: CMake's output is hidden"
    if [ -n "$built" ]; then
        grep -qxF "cmake --build build --target $built" "$work/log" || fail "$name: not built: $built"
        grep -qF "[1/1] Linking" "$work/output" || fail "$name: the build's progress is hidden"
        grep -qxF "$started" "$work/output" || fail "$name: \"$started\" is not what started"
    else
        grep -q "^cmake --build" "$work/log" && fail "$name: a build began"
    fi
    if [ -n "$hint" ]; then
        grep -qF "scripts/play: $hint" "$work/output" || fail "$name: no \"$hint\""
    fi
done
echo "play_test: passed"
