#!/usr/bin/env bash
# Opens the main window with the bundled sample in its input field when a
# display is available; without one, anonymises the sample into build/ with
# the command-line program and shows the result.
set -euo pipefail
build=$1 sample=$2
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$build/bin/quillmask" "$sample" && exit 0
  echo "The window could not be shown on this display: anonymising with quillmask-cli instead."
else
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty): anonymising with quillmask-cli instead."
fi
out="$build/$(basename "${sample%.ged}")-anoniem.ged"
"$build/bin/quillmask-cli" "$sample" "$out"
echo "Anonymised $sample -> $out"
cat "$out"
