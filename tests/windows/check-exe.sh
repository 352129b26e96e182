#!/usr/bin/env bash
# The Windows program file as a user gets it: it needs no library but
# Windows' own, and it carries its icon and its version record; with
# --manifest also the manifest for the common controls of version 6 and for
# per-monitor DPI awareness.
# Usage: check-exe.sh EXE VERSION [--manifest]
set -euo pipefail

exe=$1 version=$2 manifest=${3:-}
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
dlls=$(sed -n 's/^\tDLL Name: //p' <<<"$headers")
echo "imports:" $dlls
others=$(grep -viE '^(kernel32|advapi32|shell32|user32|gdi32|comctl32|comdlg32|ole32|msvcrt|ucrtbase|api-ms-win-.*)\.dll$' <<<"$dlls" || true)
if [ -n "$others" ]; then
  echo "needs libraries that Windows does not have:" $others
  exit 1
fi
# Resource types: 3 an icon, 0xe an icon group, 0x10 a version record.
types=$(sed -n '/The .rsrc Resource Directory/,$p' <<<"$headers" |
  sed -n 's/^0[0-9a-f]*   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p')
for type in 3 e 10; do
  if ! grep -qx "$type" <<<"$types"; then
    echo "no resource of type 0x$type"
    exit 1
  fi
done
if ! strings -el "$exe" | grep -qx "$version.0"; then
  echo "the version record does not hold $version.0"
  exit 1
fi
if [ "$manifest" = --manifest ]; then
  # Resource type 0x18: the manifest, in UTF-8.
  if ! grep -qx 18 <<<"$types"; then
    echo "no manifest"
    exit 1
  fi
  text=$(strings "$exe")
  for wanted in 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' '>PerMonitorV2'; do
    if ! grep -qF "$wanted" <<<"$text"; then
      echo "the manifest does not hold $wanted"
      exit 1
    fi
  done
  echo "manifest for common controls 6 and per-monitor DPI present"
fi
echo "icon and version record $version.0 present"
