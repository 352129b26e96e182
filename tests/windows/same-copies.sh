#!/usr/bin/env bash
# Every corpus file, in a default and a thorough run, from a file and through
# standard input and output, comes out of the Windows program under Wine byte
# for byte as out of the Linux program built from the same tree, with the
# same messages and exit status; so do the answers to wrong command lines.
# Runs with pseudonyms differ from each other, in the thorough copy's lines.
# Usage: same-copies.sh LINUX-CLI WINDOWS-CLI CORPUS-FOLDER
set -euo pipefail

linux=$(realpath "$1") windows=$(realpath "$2") corpus=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one program and leaves its messages and exit status in $work/$1.*
run() {
  local side=$1
  shift
  local status=0
  "$@" 2>"$work/$side.err" || status=$?
  echo "$status" >"$work/$side.status"
}

compared=0 failed=0
# Whether both sides left the same.
same() {
  for part in ged err status; do
    cmp -s "$work/linux.$part" "$work/windows.$part" || return 1
  done
}
# Compares what both sides left; $1 says which run it was.
compare() {
  same && { compared=$((compared + 1)); return; }
  for part in ged err status; do
    if ! cmp -s "$work/linux.$part" "$work/windows.$part"; then
      echo "differs ($1, $part): Linux status $(cat "$work/linux.status"), Windows status $(cat "$work/windows.status")"
      [ "$part" = err ] || [ ! -s "$work/windows.err" ] || head -c 400 "$work/windows.err"
      failed=$((failed + 1))
    fi
  done
  compared=$((compared + 1))
}
# One corpus file's run on both sides: "$1" are the options, "$2" the file.
# Under Wine on a busy machine, a Windows run was once seen to end without a
# word and with another status, and never again: a run that differs is made
# again once, said in the log, and a difference that comes back counts.
copy_both() {
  local attempt
  for attempt in 1 2; do
    rm -f "$work"/*.ged
    # shellcheck disable=SC2086 # the options are one word or none
    run linux "$linux" -q $1 -- "$2" "$work/linux.ged"
    # Wine's Z: drive is Linux's root.
    # shellcheck disable=SC2086
    run windows wine "$windows" -q $1 -- "Z:$2" "Z:$work/windows.ged"
    same && return
    [ "$attempt" = 2 ] || echo "differed once, made again (${1:-default}: $2): Windows status $(cat "$work/windows.status")"
  done
}
while IFS= read -r -d '' file; do
  for options in "" "--thorough"; do
    copy_both "$options" "$file"
    compare "${options:-default}: $file"
    # Standard streams in binary mode: not a CR added, not a byte lost at a
    # Ctrl-Z.
    # shellcheck disable=SC2086 # the options are one word or none
    run linux "$linux" -q $options - - <"$file" >"$work/linux.ged"
    # shellcheck disable=SC2086
    run windows wine "$windows" -q $options - - <"$file" >"$work/windows.ged"
    compare "${options:-default} - -: $file"
  done
done < <(find "$corpus" -type f ! -name '*.md' -print0 | sort -z)

# Wrong command lines: the same message, status and usage text; and the
# same warning for an input that is no GEDCOM. Both sides run in one folder,
# where in.ged and lijst.csv exist.
cd "$work"
printf '0 HEAD\n0 TRLR\n' >in.ged
printf 'Naam;Geboren\r\n' >lijst.csv
while IFS='|' read -r -a arguments; do
  run linux "$linux" "${arguments[@]}" >"$work/linux.ged"
  run windows wine "$windows" "${arguments[@]}" >"$work/windows.ged"
  compare "${arguments[*]}"
done <<'CASES'
missing.ged|out.ged
in.ged| 
in.ged|in.ged
--bogus|in.ged|out.ged
--pseudonyms|in.ged|out.ged
-x|in.ged|out.ged
--thor|in.ged|out.ged
in.ged
in.ged|out.ged|derde.ged
--help
-h
--version
-V
-q|lijst.csv|uit.ged
CASES

# Names outside the ANSI code page, handed over in UTF-8 on Linux and as
# UTF-16 on Windows (Wine converts its arguments in a UTF-8 locale).
cp in.ged 'Geneviève Ærø.ged'
for side in linux windows; do
  rm -f 'uit Ærø 名前.ged'
  if [ "$side" = linux ]; then
    run linux "$linux" 'Geneviève Ærø.ged' 'uit Ærø 名前.ged'
  else
    run windows env LC_ALL=C.UTF-8 wine "$windows" 'Geneviève Ærø.ged' 'uit Ærø 名前.ged'
  fi
  mv 'uit Ærø 名前.ged' "$side.ged" || true
done
compare "names outside the ANSI code page"

# Pseudonyms come from the system's random source: each run of the Windows
# program gives other ones, in the lines of the thorough copy.
printf '0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME Hendrik /Vermeulen/\n2 SURN VERMEULEN\n0 TRLR\n' >names.ged
wine "$windows" -q --thorough names.ged thorough.ged
for run in 1 2; do wine "$windows" -q --thorough --pseudonyms names.ged "pseudonyms$run.ged"; done
if cmp -s pseudonyms1.ged pseudonyms2.ged || grep -q Vermeulen pseudonyms1.ged ||
  [ "$(cut -c1-7 pseudonyms1.ged)" != "$(cut -c1-7 thorough.ged)" ]; then
  echo "pseudonyms: the same in two runs, or not in the thorough copy's lines"
  failed=$((failed + 1))
fi

echo "$compared runs compared, $failed differences"
[ "$compared" -gt 0 ] && [ "$failed" -eq 0 ]
