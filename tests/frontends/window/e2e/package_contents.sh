#!/usr/bin/env bash
# Builds the Debian package from an installed-ready build tree and checks what it holds:
# both programs where Debian puts games, the manual page under both names, the changelog and
# the copyright file, the desktop's menu entries, metainfo and icons, and the packages they need
# at run time; lintian, when given, must find no error in it.
#
#   package_contents.sh path/to/CPackConfig.cmake [path/to/lintian]
set -euo pipefail

config=$1
lintian=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$config" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
package=$(ls "$work"/*.deb 2>/dev/null | head -1)
[ -n "$package" ] || fail "no package was made"

contents=$(dpkg-deb -c "$package")
app=org.wexhollow.Wexhollow
for path in ./usr/games/wexhollow ./usr/games/wexhollow-window ./usr/share/man/man6/wexhollow.6.gz \
            ./usr/share/man/man6/wexhollow-window.6.gz ./usr/share/doc/wexhollow/changelog.gz \
            ./usr/share/doc/wexhollow/copyright ./usr/share/applications/$app.desktop ./usr/share/applications/$app.Terminal.desktop \
            ./usr/share/metainfo/$app.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$app.svg \
            ./usr/share/icons/hicolor/48x48/apps/$app.png ./usr/share/icons/hicolor/256x256/apps/$app.png; do
  grep -qE " ${path//./\\.}( -> .*)?$" <<<"$contents" || fail "the package lacks $path"
done
grep -q " ./usr/bin/" <<<"$contents" && fail "the package still has programs in /usr/bin"

depends=$(dpkg-deb -f "$package" Depends)
# The terminal program has curses linked in; the window's libraries are shared.
for needed in libsdl2-2.0-0 libpng16-16 zlib1g console-setup-linux; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done

# The programs in the package start: the window one refuses cleanly without a display.
dpkg-deb -x "$package" "$work/root"
status=0
DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 "$work/root/usr/games/wexhollow-window" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "without a display wexhollow-window ended with $status, not 1"
grep -q "cannot open a window" "$work/err" || fail "without a display: $(cat "$work/err")"

# Each menu entry's command is one of the package's programs, found on the path as it stands.
for entry in "$work"/root/usr/share/applications/*.desktop; do
  command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$work/root/usr/games/$command" ] || fail "$(basename "$entry") runs '$command', not in /usr/games"
done
# The version and the release's date are the same in the program, the metainfo, the manual
# page and the changelog.
version=$("$work/root/usr/games/wexhollow" --version | sed 's/^wexhollow //')
release=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' \
            "$work/root/usr/share/metainfo/$app.metainfo.xml")
[ "${release% *}" = "$version" ] || fail "the metainfo's release '$release' is not version $version"
heading=$(zcat "$work/root/usr/share/man/man6/wexhollow.6.gz" | head -1)
[ "$heading" = ".TH WEXHOLLOW 6 \"${release#* }\" \"Wexhollow $version\" \"Games\"" ] ||
  fail "the manual page's heading '$heading' is not of release '$release'"
entry=$(zcat "$work/root/usr/share/doc/wexhollow/changelog.gz" | head -1)
[[ $entry == "wexhollow ($version) "* ]] || fail "the changelog begins '$entry'"

if [ -n "$lintian" ]; then
  "$lintian" --fail-on error "$package" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian found errors"; }
  grep -v "running with root privileges" "$work/lintian.log" || true
fi

echo "package contents: passed"
