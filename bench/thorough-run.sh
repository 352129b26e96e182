#!/usr/bin/env bash
# Times quillmask-cli --thorough against the default run on a generated GEDCOM
# file, the two commands alternated, and reports the medians and their ratio.
# Usage: bench/thorough-run.sh BUILD_DIR   (BENCH_ROUNDS rounds, default 5;
# BENCH_MIB the file's size in MiB, default 512)
set -euo pipefail
build=$(cd "$1" && pwd)
bin=$build/bin
data=$build/bench-data
rounds=${BENCH_ROUNDS:-5}
size=${BENCH_MIB:-512}
mkdir -p "$data"
input=$data/bench-$size.ged
[ -s "$input" ] || "$bin/generate_gedcom" "$size" "$input"

default_times="" thorough_times=""
seconds() { "$bin/measure" "$@" | cut -d' ' -f1; }
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "Input: $input ($(du -h "$input" | cut -f1)), $rounds rounds, commands alternated"
for round in $(seq "$rounds"); do
  default_times+="$(seconds "$bin/quillmask-cli" "$input" "$data/out-default.ged") "
  thorough_times+="$(seconds "$bin/quillmask-cli" --thorough "$input" "$data/out-thorough.ged") "
done
rm -f "$data/out-default.ged" "$data/out-thorough.ged"

default=$(median "$default_times") thorough=$(median "$thorough_times")
echo "Medians (seconds):"
echo "  quillmask-cli              $default"
echo "  quillmask-cli --thorough   $thorough   = $(awk -v a="$thorough" -v b="$default" 'BEGIN { printf "%.2f", a / b }') x the default run   (target: at most 2.0)"
