#!/usr/bin/env bash
# The real window program on a virtual X server shows the desktop who it is: one window, whose
# class is the one its menu entry names, so a dock puts it under the entry's icon, and which
# carries the game's icon itself, a bright figure on a transparent ground.
#
#   window_identity.sh path/to/wexhollow-window path/to/window_screen_reader path/to/libfaketime \
#                      path/to/org.wexhollow.Wexhollow.desktop
set -euo pipefail

entry=$(realpath "$4")
source "$(dirname "$(realpath "$0")")/window_harness.sh"

# SDL's own account of its window events, into game.log.
start_game "${still_clock[@]}" SDL_EVENT_LOGGING=1
# One window comes up, once it can draw, though SDL replaces the first it makes: shown once and
# never hidden on the way.
wait_for_window "Game graphics and other enhancements by:"
shown=$(grep -c 'SDL_WINDOWEVENT_SHOWN' game.log || true)
hidden=$(grep -c 'SDL_WINDOWEVENT_HIDDEN' game.log || true)
[ "$shown" = 1 ] && [ "$hidden" = 0 ] || fail "the window was shown $shown times and hidden $hidden"

wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || fail "the menu entry names no StartupWMClass"
# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
[ "$class" = "$wanted" ] || fail "the window's class is '$class', the menu entry's '$wanted'"

# The icon as numbers: its width, its height, then one ARGB cardinal per pixel.
icon_numbers() { xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed -n 's/^_NET_WM_ICON = //p'; }
has_icon() { [ -n "$(icon_numbers)" ]; }
eventually "the window's icon" has_icon
read -r width height transparent bright pixels < <(icon_numbers | tr ',' '\n' | awk '
  NR == 1 { w = $1; next }
  NR == 2 { h = $1; next }
  {
    alpha = int($1 / 16777216); red = int($1 / 65536) % 256
    if (alpha == 0) t++
    if (alpha >= 128 && red >= 200) b++
    n++
  }
  END { print w, h, t + 0, b + 0, n + 0 }')
[ "$width" -ge 16 ] && [ "$width" = "$height" ] || fail "the icon is ${width}x${height}"
[ "$pixels" = $((width * height)) ] || fail "the icon has $pixels pixels for ${width}x${height}"
[ $((transparent * 10)) -ge $((pixels * 3)) ] || fail "only $transparent of $pixels icon pixels are transparent"
[ $((bright * 10)) -ge "$pixels" ] || fail "only $bright of $pixels icon pixels are the bright figure"

kill -TERM "$game_pid"
expect_end 143 "SIGTERM"
echo "window identity: passed (class $class, icon ${width}x${height})"
