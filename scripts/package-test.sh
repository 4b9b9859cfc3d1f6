#!/usr/bin/env bash
# Builds the packages and checks them: the .deb installs, runs from PATH in a station and
# removes cleanly; the .tar.gz holds the programs; the Windows ZIP holds the three
# self-contained .exe files, the guide and the sample settings with CR LF line ends.
#
# usage: scripts/package-test.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sudo_cmd=()
[ "$(id -u)" = 0 ] || sudo_cmd=(sudo)

fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== Linux packages"
(cd "$linux" && cpack -G "DEB;TGZ" > "$work/cpack-linux.log") || { cat "$work/cpack-linux.log"; fail "cpack"; }
deb=$(ls "$linux"/numo_*.deb)
tgz=$(ls "$linux"/numo-*.tar.gz)
listing=$(tar tzf "$tgz")
for program in numo-it-win numo-it-dos numo-en-win; do
    grep -q "/bin/$program\$" <<< "$listing" || fail "$program missing from $tgz"
done

"${sudo_cmd[@]}" dpkg -i "$deb" > /dev/null
cp -r "$root/examples/station" "$work/station"
out=$(cd "$work/station" && numo-it-win QQ1XYZ x VER | head -1)
[ "$out" = $'NUMO v.1.6.1w - QQ0AAA\r' ] || fail "installed numo-it-win printed: $out"
[ -f /usr/share/doc/numo/sysop.md ] || fail "the guide is not installed"
command -v numo-en-win > /dev/null && command -v numo-it-dos > /dev/null || fail "programs not on PATH"
"${sudo_cmd[@]}" dpkg -r numo > /dev/null
! command -v numo-it-win > /dev/null || fail "numo-it-win still installed after removal"
[ ! -e /usr/share/doc/numo ] || fail "/usr/share/doc/numo left after removal"
echo "   $(basename "$deb"): installed, ran, removed"

echo "== Windows ZIP"
(cd "$windows" && cpack -G ZIP > "$work/cpack-windows.log") || { cat "$work/cpack-windows.log"; fail "cpack"; }
zip=$(ls "$windows"/numo-*-windows-*.zip)
mkdir "$work/zip" && (cd "$work/zip" && unzip -q "$zip")
for file in numo-it-win.exe numo-it-dos.exe numo-en-win.exe sysop.md README.md \
            sample/PG/NUMO.CFG sample/PG/INFO.TXT; do
    [ -f "$work/zip/$file" ] || fail "$file missing from $(basename "$zip")"
done
for file in sample/PG/NUMO.CFG sample/PG/INFO.TXT; do
    lf=$(tr -cd '\n' < "$work/zip/$file" | wc -c)
    crlf=$(grep -c $'\r$' "$work/zip/$file")
    [ "$lf" -gt 0 ] && [ "$lf" = "$crlf" ] || fail "$file has no CR LF line ends"
done
objdump=$(ls /usr/bin/*-w64-mingw32-objdump | head -1)
for exe in "$work"/zip/*.exe; do
    imports=$("$objdump" -p "$exe" | awk '/DLL Name:/ { print tolower($3) }' | sort -u | tr '\n' ' ')
    for dll in $imports; do
        case "$dll" in kernel32.dll | msvcrt.dll) ;; *) fail "$(basename "$exe") needs $dll" ;; esac
    done
done
"$root/scripts/check-pe-imports.sh" "$work"/zip/*.exe || fail "the programs import what Windows XP lacks"
echo "   $(basename "$zip"): $(unzip -Z1 "$zip" | wc -l) files, programs need only system DLLs"
