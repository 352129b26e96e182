#!/usr/bin/env bash
# Times quillmask-cli on a generated 512 MiB GEDCOM file against a plain 64 KiB
# copy of the same file and against an awk program with the same rules (in
# mawk, Debian's default awk, and in GNU awk), with the commands alternated and
# medians reported; then peak memory at 64 and 512 MiB, and the window's run
# against quillmask-cli.
# Usage: bench/run.sh BUILD_DIR   (BENCH_ROUNDS sets the number of rounds, default 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
bin=$build/bin
data=$build/bench-data
rounds=${BENCH_ROUNDS:-5}
mkdir -p "$data"
for size in 64 512; do
  [ -s "$data/bench-$size.ged" ] || "$bin/generate_gedcom" "$size" "$data/bench-$size.ged"
done
input=$data/bench-512.ged

declare -A times
record() { times[$1]+="$2 "; }
median() { tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
seconds() { "$bin/measure" "$@" | cut -d' ' -f1; }

window=""
if [ -x "$here/window-run.sh" ] && [ -x "$bin/quillmask" ]; then window=yes; fi

echo "Input: $input ($(du -h "$input" | cut -f1)), $rounds rounds, commands alternated"
for round in $(seq "$rounds"); do
  record copy "$(seconds "$bin/plain_copy" "$input" "$data/out-copy.ged")"
  record cli "$(seconds "$bin/quillmask-cli" "$input" "$data/out-cli.ged")"
  if [ "$round" -le 3 ]; then
    for awk in mawk gawk; do
      record "$awk" "$(seconds sh -c 'LC_ALL=C exec "$1" -f "$2" "$3" > "$4"' sh "$awk" "$here/anonymise.awk" "$input" "$data/out-awk.ged")"
    done
  fi
  if [ -n "$window" ]; then record window "$("$here/window-run.sh" "$build" "$input" "$data/out-window.ged")"; fi
  echo "  round $round done"
done
cmp -s "$data/out-cli.ged" "$data/out-awk.ged" || echo "  note: awk output differs from quillmask-cli's"

copy=$(median copy) cli=$(median cli)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo
echo "Medians (seconds):"
echo "  plain 64 KiB copy   $copy"
echo "  quillmask-cli       $cli   = $(ratio "$cli" "$copy") x the plain copy   (target: at most 2.0)"
for awk in mawk gawk; do
  echo "  $awk, same rules    $(median $awk)   = $(ratio "$(median $awk)" "$cli") x quillmask-cli   (target: at least 10)"
done
if [ -n "$window" ]; then
  win=$(median window)
  echo "  window under Xvfb   $win   = $(ratio "$win" "$cli") x quillmask-cli   (target: at most 1.5)"
fi
echo
echo "Peak memory of quillmask-cli (KiB):"
for size in 64 512; do
  echo "  $size MiB: $("$bin/measure" "$bin/quillmask-cli" "$data/bench-$size.ged" "$data/out-mem.ged" | cut -d' ' -f2)"
done
rm -f "$data"/out-*.ged
