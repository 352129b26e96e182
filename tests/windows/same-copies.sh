#!/usr/bin/env bash
# Every corpus file, in a default and a thorough run, comes out of the
# Windows program under Wine byte for byte as out of the Linux program built
# from the same tree, with the same messages and exit status.
# Usage: same-copies.sh LINUX-CLI WINDOWS-CLI CORPUS-FOLDER
set -euo pipefail

linux=$1 windows=$2 corpus=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one program and leaves its copy, messages and exit status in $work/$1.*
run() {
  local side=$1
  shift
  local status=0
  "$@" 2>"$work/$side.err" || status=$?
  echo "$status" >"$work/$side.status"
}

compared=0 failed=0
while IFS= read -r -d '' file; do
  for options in "" "--thorough"; do
    rm -f "$work"/*.ged
    # shellcheck disable=SC2086 # options is one word or none
    run linux "$linux" -q $options -- "$file" "$work/linux.ged"
    # Wine's Z: drive is Linux's root.
    # shellcheck disable=SC2086
    run windows wine "$windows" -q $options -- "Z:$file" "Z:$work/windows.ged"
    for part in ged err status; do
      if ! cmp -s "$work/linux.$part" "$work/windows.$part"; then
        echo "differs (${options:-default}, $part): $file"
        failed=$((failed + 1))
      fi
    done
    compared=$((compared + 1))
  done
done < <(find "$corpus" -type f ! -name '*.md' -print0 | sort -z)

echo "$compared runs compared, $failed differences"
[ "$compared" -gt 0 ] && [ "$failed" -eq 0 ]
