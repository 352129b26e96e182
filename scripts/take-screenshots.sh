#!/usr/bin/env bash
# Takes the screenshot the AppStream metainfo shows: the main window, with
# its frame, after anonymising the sample, on a private Xvfb display with a
# window manager and a private program information store.
# Usage: scripts/take-screenshots.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
sample=$(realpath samples/family.ged)
mkdir -p "$out"
# The output field shows the full name the save dialog gives.
work=/tmp/stamboom
[ ! -e "$work" ] || { echo "$work exists: remove it first" >&2; exit 1; }
mkdir "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)

# The sample under a Dutch name, as a user would have it.
cp "$sample" "$work/familie.ged"
mkdir -m 700 "$work/runtime"
# Twice the designed size, as software centres show screenshots large.
(cd "$work" && XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 \
  "$build/bin/quillmask" familie.ged) &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name '^Quillmask$' | head -n 1)
sleep 1  # the window manager places and decorates it

# "Opslaan" and " Uitvoeren ", the second and third buttons of the toolbar
# (at twice their designed place).
xdotool mousemove --window "$window" 266 24 click 1
xdotool search --sync --onlyvisible --name '^Opslaan GedCom bestand$' >/dev/null
xdotool type --delay 20 familie-anoniem.ged
xdotool key Return
# Until the dialog is gone and the window has painted where it was.
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Opslaan GedCom bestand$' >/dev/null || break
  sleep 0.1
done
sleep 1
xdotool mousemove --window "$window" 444 24 click 1
for _ in $(seq 50); do [ -s "$work/familie-anoniem.ged" ] && break; sleep 0.1; done
# The run's message on the name parts the sample's default copy still holds.
sleep 1
xdotool key Return
xdotool mousemove 0 0
sleep 1

# Without time stamps, so that an unchanged window gives an unchanged file.
import -frame -window "$window" -strip -define png:exclude-chunks=date,time "$out/hoofdvenster.png"
echo "Saved $out/hoofdvenster.png"
