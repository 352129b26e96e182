#!/usr/bin/env bash
# Counts the instructions of the default and the thorough run on a 16 MiB
# CR LF file (valgrind's callgrind). Times quillmask-cli against a plain
# 64 KiB copy of the same file, for generated files shaped like real exports
# with CR LF, LF and CR line ends and in UTF-16 (256 MiB each), free to use
# every processor and pinned to each of the first two in turn (taskset), all
# commands alternated and medians reported; an
# awk program with the same rules (mawk, Debian's default awk, and GNU awk) on
# the CR LF file; the thorough run (--thorough) against the default run and
# the run with pseudonyms (--thorough --pseudonyms) against the thorough run
# on the CR LF file; peak memory at 64 and 512 MiB, with pseudonyms too; and
# the window's run against quillmask-cli.
# Usage: bench/run.sh BUILD_DIR
# BENCH_ROUNDS sets the number of rounds (default 5), BENCH_MIB the size of
# the timed files (default 256).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
bin=$build/bin
data=$build/bench-data
rounds=${BENCH_ROUNDS:-5}
mib=${BENCH_MIB:-256}
mkdir -p "$data"

# kind: line ends and encoding given to generate_gedcom
declare -A shapes=([crlf]="crlf utf8" [lf]="lf utf8" [cr]="cr utf8" [utf16]="crlf utf16le")
kinds=(crlf lf cr utf16)
generate() {  # SIZE KIND -> file name
  local file=$data/bench-$1-$2.ged
  # shellcheck disable=SC2086
  [ -s "$file" ] || "$bin/generate_gedcom" "$1" "$file" ${shapes[$2]}
  echo "$file"
}

declare -A times
record() { times[$1]+="$2 "; }
sorted() { tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -g; }
median() { sorted "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The fastest and slowest round: on a shared machine they show how far the
# medians can be trusted.
range() { sorted "$1" | awk '{ v[NR] = $1 } END { print v[1] "-" v[NR] }'; }
# The default run's note on values left unmasked would crowd out the table.
seconds() { "$bin/measure" "$@" 2>/dev/null | cut -d' ' -f1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Instructions are the same on every run and every machine of a kind, so
# one run each tells them; the generated file ends every line with CR LF.
instructions() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 |
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p'; }
small=$(generate 16 crlf)
lines=$(wc -l <"$small")
default_ir=$(instructions "$bin/quillmask-cli" -q "$small" "$data/out-ir.ged")
thorough_ir=$(instructions "$bin/quillmask-cli" -q --thorough "$small" "$data/out-ir.ged")
# The check, which exits with 3 as it finds something: the summary alone,
# and every finding listed (a line for each of about three lines of the
# generated file).
check_ir=$(instructions "$bin/quillmask-cli" -q --check "$small" || true)
listed_ir=$(instructions "$bin/quillmask-cli" --check "$small" || true)
echo "Instructions (callgrind), 16 MiB CR LF, $lines lines:"
awk -v d="$default_ir" -v t="$thorough_ir" -v c="$check_ir" -v l="$listed_ir" -v n="$lines" 'BEGIN {
  printf "  default run: %.1f M, %.0f a line   (target: at most 100: %s)\n", d / 1e6, d / n, d / n <= 100 ? "met" : "NOT met"
  printf "  thorough run: %.1f M = %.2f x the default run   (target: at most 2.0: %s)\n", t / 1e6, t / d,
    t / d <= 2 ? "met" : "NOT met"
  printf "  check, summary only: %.1f M = %.2f x the thorough run   (target: at most 1.0: %s)\n", c / 1e6, c / t,
    c / t <= 1 ? "met" : "NOT met"
  printf "  check, every finding listed: %.1f M = %.2f x the thorough run\n", l / 1e6, l / t
}'
echo

declare -A input
for kind in "${kinds[@]}"; do input[$kind]=$(generate "$mib" "$kind"); done
# Free to use every processor, then pinned to each of the first two.
cpus=$(nproc)
placements=(free)
for cpu in 0 1; do if [ "$cpu" -lt "$cpus" ]; then placements+=("cpu$cpu"); fi; done
placed() {  # PLACEMENT COMMAND... : the command where it is placed
  local where=$1
  shift
  if [ "$where" = free ]; then "$@"; else taskset -c "${where#cpu}" "$@"; fi
}
window=""
if [ -x "$here/window-run.sh" ] && [ -x "$bin/quillmask" ]; then window=yes; fi

echo "Inputs: ${mib} MiB each, $rounds rounds, commands alternated"
for round in $(seq "$rounds"); do
  for where in "${placements[@]}"; do
    for kind in "${kinds[@]}"; do
      record "copy-$kind-$where" "$(placed "$where" "$bin/measure" "$bin/plain_copy" "${input[$kind]}" \
        "$data/out-copy.ged" 2>/dev/null | cut -d' ' -f1)"
      record "cli-$kind-$where" "$(placed "$where" "$bin/measure" "$bin/quillmask-cli" "${input[$kind]}" \
        "$data/out-cli.ged" 2>/dev/null | cut -d' ' -f1)"
    done
  done
  record thorough "$(seconds "$bin/quillmask-cli" --thorough "${input[crlf]}" "$data/out-thorough.ged")"
  record pseudonyms "$(seconds "$bin/quillmask-cli" --thorough --pseudonyms "${input[crlf]}" "$data/out-pseudonyms.ged")"
  if [ "$round" -le 3 ]; then
    for awk in mawk gawk; do
      record "$awk" "$(seconds sh -c 'LC_ALL=C exec "$1" -f "$2" "$3" > "$4"' sh "$awk" "$here/anonymise.awk" \
        "${input[crlf]}" "$data/out-awk.ged")"
    done
  fi
  if [ -n "$window" ]; then record window "$("$here/window-run.sh" "$build" "${input[crlf]}" "$data/out-window.ged")"; fi
  echo "  round $round done"
done
"$bin/quillmask-cli" -q "${input[crlf]}" "$data/out-cli.ged" 2>/dev/null
cmp -s "$data/out-cli.ged" "$data/out-awk.ged" || echo "  note: awk output differs from quillmask-cli's"

echo
echo "Medians (seconds) and ratios, with the fastest and slowest round:"
printf '  %-7s %-5s %10s %10s %8s   %-20s %s\n' input where "plain copy" cli ratio target "rounds: copy / cli"
for where in "${placements[@]}"; do
  for kind in "${kinds[@]}"; do
    key=$kind-$where
    copy=$(median "copy-$key") cli=$(median "cli-$key") r=$(ratio "$(median "cli-$key")" "$(median "copy-$key")")
    target=1.5
    if [ "$kind" = utf16 ]; then target=1.3; fi
    met=$(awk -v r="$r" -v t="$target" 'BEGIN { print (r <= t) ? "met" : "NOT met" }')
    printf '  %-7s %-5s %10s %10s %7sx   %-20s %s / %s\n' "$kind" "$where" "$copy" "$cli" "$r" \
      "at most $target: $met" "$(range "copy-$key")" "$(range "cli-$key")"
  done
done
cli=$(median cli-crlf-free)
for awk in mawk gawk; do
  echo "  $awk, same rules, CR LF: $(median $awk) s = $(ratio "$(median $awk)" "$cli") x quillmask-cli   (target: at least 10)"
done
echo "  thorough run, CR LF: $(median thorough) s = $(ratio "$(median thorough)" "$cli") x the default run   (target: at most 2.0)"
echo "  pseudonyms, CR LF: $(median pseudonyms) s = $(ratio "$(median pseudonyms)" "$(median thorough)") x the thorough run   (target: at most 1.3)"
if [ -n "$window" ]; then
  win=$(median window)
  echo "  window under Xvfb, CR LF: $win s = $(ratio "$win" "$cli") x quillmask-cli   (target: at most 1.5)"
fi

echo
echo "Peak memory of quillmask-cli (KiB, CR LF; target: flat):"
for size in 64 512; do
  echo "  $size MiB: $("$bin/measure" "$bin/quillmask-cli" "$(generate "$size" crlf)" "$data/out-mem.ged" 2>/dev/null | cut -d' ' -f2)"
done
echo "Peak memory with pseudonyms, both readings (KiB, CR LF; target: flat but for the records and their links):"
for size in 64 512; do
  echo "  $size MiB: $("$bin/measure" "$bin/quillmask-cli" --thorough --pseudonyms "$(generate "$size" crlf)" \
    "$data/out-mem.ged" 2>/dev/null | cut -d' ' -f2)"
done
echo "Peak memory of the check (KiB, CR LF; target: as the thorough run's):"
for size in 64 512; do
  echo "  $size MiB: $({ "$bin/measure" "$bin/quillmask-cli" -q --check "$(generate "$size" crlf)" 2>/dev/null || true; } |
    cut -d' ' -f2)"
done
rm -f "$data"/out-*.ged
