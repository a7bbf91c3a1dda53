#!/usr/bin/env bash
# Builds the Debian package from an installed-ready build tree and checks what it holds:
# both programs, the manual page, the desktop's menu entries, metainfo and icons, and the
# packages they need at run time.
#
#   package_contents.sh path/to/CPackConfig.cmake
set -euo pipefail

config=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$config" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
package=$(ls "$work"/*.deb 2>/dev/null | head -1)
[ -n "$package" ] || fail "no package was made"

contents=$(dpkg-deb -c "$package")
app=org.wexhollow.Wexhollow
for path in ./usr/bin/wexhollow ./usr/bin/wexhollow-window ./usr/share/man/man6/wexhollow.6 \
            ./usr/share/applications/$app.desktop ./usr/share/applications/$app.Terminal.desktop \
            ./usr/share/metainfo/$app.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$app.svg \
            ./usr/share/icons/hicolor/48x48/apps/$app.png ./usr/share/icons/hicolor/256x256/apps/$app.png; do
  grep -qE " ${path//./\\.}(\.gz)?$" <<<"$contents" || fail "the package lacks $path"
done

depends=$(dpkg-deb -f "$package" Depends)
for needed in libncursesw6 libsdl2-2.0-0 libpng16-16 zlib1g console-setup-linux; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done

# The programs in the package start: the window one refuses cleanly without a display.
dpkg-deb -x "$package" "$work/root"
status=0
DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 "$work/root/usr/bin/wexhollow-window" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "without a display wexhollow-window ended with $status, not 1"
grep -q "cannot open a window" "$work/err" || fail "without a display: $(cat "$work/err")"

echo "package contents: passed"
