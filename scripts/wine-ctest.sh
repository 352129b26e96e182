#!/usr/bin/env bash
# Runs the Windows build's tests under Wine, in a Wine prefix of their own in
# a temporary folder that lives as long as the run.
# Usage: scripts/wine-ctest.sh BUILD-FOLDER [CTEST-OPTION]...
set -euo pipefail

build=$1
shift
prefix=$(mktemp -d "${TMPDIR:-/tmp}/quillmask-wine-XXXXXX")
export WINEPREFIX=$prefix WINEDEBUG=-all
# No Mono and no Gecko: the first start would look for them.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT

started=$(date +%s)
# Windows without a display: the tests create and drive the program's
# windows in their own process, and none needs to be seen. The prefix is
# made first with a server of its own, which ends once it has saved that
# setting, before any desktop is started with another.
wineboot -i </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
wineserver -w
# One server for the whole run, instead of one per test program, and one
# desktop: a test that started the desktop would hand it its output, and
# ctest would wait for the desktop to end. Wine closes a desktop a second
# after the last program that used it has ended, so a command interpreter
# that reads from this script until the run ends keeps it in use. Through
# that interpreter a program with a window starts the desktop, and once it
# has ended the desktop is there for the first test.
wineserver -p </dev/null >/dev/null 2>&1
exec 3> >(exec wine cmd.exe >/dev/null 2>&1)
ready=$prefix/desktop-ready
echo "start /wait rundll32.exe user32.dll,GetDesktopWindow & echo.>Z:${ready//\//\\}" >&3
for _ in $(seq 600); do
  [ -e "$ready" ] && break
  sleep 0.1
done
[ -e "$ready" ] || { echo "Wine's desktop did not start within a minute" >&2; exit 1; }
echo "Wine prefix ready in $(($(date +%s) - started)) s: $prefix"
ctest --test-dir "$build" "$@" 3>&-
