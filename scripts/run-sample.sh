#!/usr/bin/env bash
# Anonymises the bundled sample into build/, and shows the result.
set -euo pipefail
build=$1 sample=$2
out="$build/$(basename "${sample%.ged}")-anoniem.ged"
"$build/bin/quillmask-cli" "$sample" "$out"
echo "Anonymised $sample -> $out"
cat "$out"
