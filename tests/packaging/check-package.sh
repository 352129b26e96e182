#!/usr/bin/env bash
# One check of the built Debian package, unpacked into a scratch root.
# Usage: check-package.sh lintian|desktop-entry|metainfo|programs|man-pages DEB
# Environment: APP_ID, KEPT_WARNINGS, BUILT_CLI, SAMPLE, CORPUS_DIR.
set -euo pipefail
check=$1 deb=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case $check in
  lintian)
    # Every error fails, and every warning whose tag the kept list does not name.
    kept=$(sed -e 's/#.*//' "$KEPT_WARNINGS" | awk 'NF { printf "%s%s", sep, $1; sep = "," }')
    lintian --fail-on error,warning ${kept:+--suppress-tags "$kept"} "$deb" ;;
  desktop-entry)
    entry=$root/usr/share/applications/$APP_ID.desktop
    [ -f "$entry" ] || fail "no desktop entry $APP_ID.desktop"
    messages=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $messages"
    [ -z "$messages" ] || fail "desktop-file-validate: $messages"
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$root/usr/bin/$program" ] || fail "Exec names '$program', which the package does not hold"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    for size in 16 32 48 64 128 256; do
      [ -f "$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" ] || fail "no $size pixel icon '$icon'"
    done ;;
  metainfo)
    [ -f "$root/usr/share/metainfo/$APP_ID.metainfo.xml" ] || fail "no metainfo $APP_ID.metainfo.xml"
    appstreamcli validate-tree --no-net "$root" ;;
  programs)
    # The packaged programs find their libraries, and the packaged
    # quillmask-cli writes what the build tree's writes, also through pipes.
    for program in quillmask quillmask-cli; do
      missing=$(ldd "$root/usr/bin/$program" | grep 'not found' || true)
      [ -z "$missing" ] || fail "$program: $missing"
    done
    inputs=("$SAMPLE")
    corpus_file=$CORPUS_DIR/public-gedcoms/pres2020.ged
    [ -f "$corpus_file" ] && inputs+=("$corpus_file") || echo "no corpus file $corpus_file: the sample only"
    for input in "${inputs[@]}"; do
      "$BUILT_CLI" "$input" "$root/built.ged"
      "$root/usr/bin/quillmask-cli" "$input" "$root/packaged.ged"
      cmp "$root/built.ged" "$root/packaged.ged" || fail "packaged quillmask-cli differs on $input"
      "$root/usr/bin/quillmask-cli" - - <"$input" | cmp "$root/built.ged" - || fail "quillmask-cli - - differs on $input"
    done ;;
  man-pages)
    for page in quillmask quillmask-cli; do
      file=$root/usr/share/man/man1/$page.1.gz
      [ -f "$file" ] || fail "no manual page $page(1)"
      warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
      [ -z "$warnings" ] || fail "man -l $page.1.gz: $warnings"
    done
    # Every option of --help is in the page.
    page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/quillmask-cli.1.gz" 2>/dev/null)
    for option in $("$root/usr/bin/quillmask-cli" --help | grep -o -- '^ \+\(-[a-z], \)\?--[a-z-]*' | sed 's/.*--/--/'); do
      grep -q -- "$option" <<<"$page" || fail "quillmask-cli(1) lacks $option"
    done ;;
  *) fail "unknown check $check" ;;
esac
