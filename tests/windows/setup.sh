#!/usr/bin/env bash
# The setup program as a user runs it, silently (/S), in a Wine prefix of its
# own: both programs land in the user's own programs folder with a Start-menu
# shortcut and an uninstall entry; the installed quillmask-cli.exe
# anonymises the sample as the built one does; the silent uninstaller takes
# all that away again and leaves the maker's and the program's records.
# Usage: setup.sh SETUP-EXE CLI-EXE REGISTER-ONCE-EXE SAMPLE VERSION
set -euo pipefail

setup=$(realpath "$1") cli=$(realpath "$2") register=$(realpath "$3") sample=$(realpath "$4") version=$5
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null

failed=0
fail() {
  echo "$*"
  failed=$((failed + 1))
}
# A folder of the user's, as Linux sees it.
folder() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')"; }
entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmask'
value() { wine reg query "$entry" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }

wine "$setup" /S
wineserver -w
programs=$(folder LOCALAPPDATA)/Programs/Quillmask
shortcut=$(folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs/Quillmask.lnk
for file in Quillmask.exe quillmask-cli.exe Verwijderen.exe; do
  [ -f "$programs/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
[ ! -e "$(folder USERPROFILE)/Desktop/Quillmask.lnk" ] || fail "a desktop shortcut without being asked for"
[ "$(value DisplayName)" = Quillmask ] || fail "uninstall entry: name '$(value DisplayName)'"
[ "$(value DisplayVersion)" = "$version" ] || fail "uninstall entry: version '$(value DisplayVersion)'"
[ "$(value Publisher)" = Vantorel ] || fail "uninstall entry: publisher '$(value Publisher)'"
[[ "$(value DisplayIcon)" == *'\Programs\Quillmask\Quillmask.exe' ]] || fail "uninstall entry: icon '$(value DisplayIcon)'"
size=$(value EstimatedSize)
[ -n "$size" ] && [ $((size)) -ge 1000 ] || fail "uninstall entry: size '$size' KiB"
[[ "$(value UninstallString)" == *'Verwijderen.exe"' ]] || fail "uninstall entry: '$(value UninstallString)'"

# The installed program works, and writes what the built one writes.
cp "$sample" "$work/familie.ged"
(cd "$work" && wine "$programs/quillmask-cli.exe" -q --thorough familie.ged installed.ged)
(cd "$work" && wine "$cli" -q --thorough familie.ged built.ged)
[ -s "$work/installed.ged" ] && cmp -s "$work/installed.ged" "$work/built.ged" ||
  fail "the installed quillmask-cli.exe wrote another copy"
cmp -s "$sample" "$work/familie.ged" || fail "the input changed"

# The records a start writes, which the uninstaller leaves.
wine "$register"
wine "$programs/Verwijderen.exe" /S
# The uninstaller runs on from a copy of itself, so that it can remove its
# own file: wait until every program of the prefix has ended.
wineserver -w
[ ! -e "$programs" ] || fail "left behind: $(ls -A "$programs" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut stayed"
! wine reg query "$entry" >/dev/null 2>&1 || fail "the uninstall entry stayed"
wine reg query 'HKCU\Software\Vantorel' /v Naam >/dev/null 2>&1 || fail "the maker record went"
wine reg query 'HKCU\Software\Vantorel\Quillmask\1.00\Programma' /v Naam >/dev/null 2>&1 ||
  fail "the program record went"

[ "$failed" -eq 0 ] && echo "installed, used and uninstalled as expected"
[ "$failed" -eq 0 ]
