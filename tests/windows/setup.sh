#!/usr/bin/env bash
# The setup program as a user runs it, silently (/S), in a Wine prefix of its
# own: both programs land in the user's own programs folder with a Start-menu
# shortcut, an uninstall entry and "Openen met Quillmask" for .ged files; the
# installed quillmask-cli.exe anonymises the sample as the built one does;
# the silent uninstaller takes all that away again and leaves the maker's and
# the program's records. A program chosen before for .ged, by the user or for
# the machine, stays the default and keeps its entries.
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
value_in() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
value() { value_in "$entry" "$1"; }
# The default value of a key; empty when it has none, which "reg query"
# shows as "(value not set)".
default_of() {
  wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *([^)]*) *REG_SZ *//p' | grep -vx '(value not set)' || true
}
has_value() { wine reg query "$1" /v "$2" >/dev/null 2>&1; }
has_key() { wine reg query "$1" >/dev/null 2>&1; }
classes='HKCU\Software\Classes'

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

# "Openen met Quillmask" starts the window with the file as its first
# argument; with no program chosen for .ged before, it is the default too.
command="\"$(winepath -w "$programs/Quillmask.exe" | tr -d '\r')\" \"%1\""
[ "$(default_of "$classes\.ged")" = Quillmask.ged ] || fail ".ged: default '$(default_of "$classes\.ged")'"
has_value "$classes\.ged\OpenWithProgids" Quillmask.ged || fail ".ged: Quillmask.ged not in OpenWithProgids"
[ "$(default_of "$classes\Quillmask.ged\shell\open")" = "Openen met Quillmask" ] ||
  fail "verb: '$(default_of "$classes\Quillmask.ged\shell\open")'"
for key in 'Quillmask.ged\shell\open\command' 'Applications\Quillmask.exe\shell\open\command'; do
  [ "$(default_of "$classes\\$key")" = "$command" ] || fail "$key: '$(default_of "$classes\\$key")', not '$command'"
done
friendly=$(value_in "$classes\Applications\Quillmask.exe" FriendlyAppName)
[ "$friendly" = Quillmask ] || fail "Applications\\Quillmask.exe: FriendlyAppName '$friendly'"
has_value "$classes\Applications\Quillmask.exe\SupportedTypes" .ged || fail "Applications\\Quillmask.exe: not for .ged"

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
for key in .ged Quillmask.ged 'Applications\Quillmask.exe'; do
  ! has_key "$classes\\$key" || fail "$key stayed"
done

# Another program chosen before for .ged, by the user (HKCU) or for the
# machine (HKLM): it stays the default, and the uninstall leaves its entries.
for root in HKCU HKLM; do
  other="$root\Software\Classes\.ged"
  wine reg add "$other" /ve /d Ander.ged /f >/dev/null
  wine reg add "$other\OpenWithProgids" /v Ander.ged /t REG_NONE /f >/dev/null
  own=$([ "$root" = HKCU ] && echo Ander.ged || true)
  wine "$setup" /S
  wineserver -w
  [ "$(default_of "$classes\.ged")" = "$own" ] || fail "$root: .ged's default '$(default_of "$classes\.ged")' after the setup"
  has_value "$classes\.ged\OpenWithProgids" Quillmask.ged || fail "$root: Quillmask.ged not in OpenWithProgids"
  wine "$programs/Verwijderen.exe" /S
  wineserver -w
  [ "$(default_of "$other")" = Ander.ged ] || fail "$root: .ged's default '$(default_of "$other")' after the uninstall"
  has_value "$other\OpenWithProgids" Ander.ged || fail "$root: Ander.ged went from OpenWithProgids"
  ! has_value "$classes\.ged\OpenWithProgids" Quillmask.ged || fail "$root: Quillmask.ged stayed in OpenWithProgids"
  [ "$root" = HKCU ] || ! has_key "$classes\.ged" || fail "$root: the user's .ged stayed"
  wine reg delete "$other" /f >/dev/null
done

[ "$failed" -eq 0 ] && echo "installed, used and uninstalled as expected"
[ "$failed" -eq 0 ]
