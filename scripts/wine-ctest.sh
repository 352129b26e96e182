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
# One server for the whole run, instead of one per test program.
wineserver -p
wineboot -i >/dev/null 2>&1
# Windows without a display: the tests create and drive the program's
# windows in their own process, and none needs to be seen.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
# Their desktop, started once for the run: a test that started it would hand
# it its output, and ctest would wait for the desktop to end.
wine explorer.exe /desktop </dev/null >/dev/null 2>&1 &
echo "Wine prefix ready in $(($(date +%s) - started)) s: $prefix"
ctest --test-dir "$build" "$@"
