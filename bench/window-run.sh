#!/usr/bin/env bash
# Times one run in the main window, started the way a user starts it: on a
# virtual X display with a window manager, the program is opened with INPUT
# as its argument, the output name is typed into the real "Opslaan" dialog,
# and " Uitvoeren " is clicked. Prints the seconds from the click until the
# program has closed the output file.
# Usage: bench/window-run.sh BUILD_DIR INPUT OUTPUT
# Needs Xvfb, openbox and xdotool. The program's information store goes to a
# temporary folder, never to the user's own.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR INPUT OUTPUT" >&2; exit 2; }
program=$(cd "$1" && pwd)/bin/quillmask
input=$(realpath "$2")
output=$(realpath -m "$3")
limit=600  # seconds any step may take before the measurement is given up

# Where the window's controls are, in the window's own pixels.
opslaan=(133 13)
uitvoeren=(222 13)
afsluiten=(311 13)

pids=()
work=$(mktemp -d)
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window-run: $*" >&2; exit 1; }

for n in $(seq 60 99); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
[ -n "${display:-}" ] || fail "no free X display number"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.3

# Started in the output's folder, so the save dialog opens there and only the
# file's own name needs typing.
rm -f "$output"
(cd "$(dirname "$output")" && exec "$program" "$input") >/dev/null 2>&1 &
app=$!
pids+=("$app")
find_window() { timeout "$limit" xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }
window=$(find_window Quillmask) || fail "the main window did not appear"

xdotool mousemove --window "$window" "${opslaan[@]}" click 1
dialog=$(find_window "Opslaan GedCom bestand") || fail "the save dialog did not appear"
xdotool windowactivate --sync "$dialog"
xdotool type --delay 0 "$(basename "$output")"
xdotool key Return
for _ in $(seq $((limit * 20))); do
  xdotool search --onlyvisible --name "^Opslaan GedCom bestand\$" >/dev/null 2>&1 || break
  sleep 0.05
done

holds_output() { [ -n "$(find "/proc/$app/fd" -maxdepth 1 -lname "$output" -print -quit 2>/dev/null)" ]; }

start=$EPOCHREALTIME
xdotool mousemove --window "$window" "${uitvoeren[@]}" click 1
deadline=$((SECONDS + limit))
until [ -e "$output" ]; do
  ((SECONDS < deadline)) || fail "the run did not create $output"
  sleep 0.005
done
while holds_output; do
  ((SECONDS < deadline)) || fail "the run did not finish"
  sleep 0.01
done
end=$EPOCHREALTIME
awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'

xdotool mousemove --window "$window" "${afsluiten[@]}" click 1
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
