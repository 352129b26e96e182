#!/usr/bin/env bash
# The records a start leaves in the registry, as Windows' own "reg query"
# shows them to anyone: exactly the expected keys and values, nothing more.
# Usage: registry-records.sh REGISTER-PROGRAM EXPECTED-FILE
set -euo pipefail

register=$1 expected=$2
wine reg delete 'HKCU\Software\Vantorel' /f >/dev/null 2>&1 || true
wine reg add 'HKCU\Software\Vantorel\Programma\Sub' /v Naam /d oud /f >/dev/null
wine "$register"
# reg query lists values in its own order (Wine's sorted, Windows' as
# written): compare the lines as sets. Its text is in the console's code page.
actual=$(wine reg query 'HKCU\Software\Vantorel' /s | tr -d '\r' | grep -v '^$' | LC_ALL=C sort)
wanted=$(LC_ALL=C sort "$expected")
if [ "$actual" != "$wanted" ]; then
  diff <(echo "$wanted") <(echo "$actual") || true
  exit 1
fi
wine reg delete 'HKCU\Software\Vantorel' /f >/dev/null
echo "reg query shows exactly the expected records"
