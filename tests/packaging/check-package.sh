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
    metainfo=$root/usr/share/metainfo/$APP_ID.metainfo.xml
    [ -f "$metainfo" ] || fail "no metainfo $APP_ID.metainfo.xml"
    appstreamcli validate-tree --no-net "$root"
    appstreamcli validate --no-net "$metainfo"
    # Whole paragraphs: each begins with a capital and ends a sentence.
    broken=$(perl -0777 -ne 'while (m{<p(?: [^>]*)?>(.*?)</p>}gs) { print "[$1]\n" unless $1 =~ /\A[[:upper:]].*[.!?]\z/s }' "$metainfo")
    [ -z "$broken" ] || fail "description paragraphs cut apart: $broken" ;;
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
    done
    # --version: the package's version and the copyright line of its copyright file.
    version=$("$root/usr/bin/quillmask-cli" --version)
    expected="quillmask-cli $(dpkg-deb -f "$deb" Version)
Copyright (C) $(sed -n 's/^Copyright: //p' "$root/usr/share/doc/quillmask/copyright")"
    [ "$version" = "$expected" ] || fail "quillmask-cli --version says '$version', not '$expected'" ;;
  man-pages)
    # English where man looks by default, Dutch where a Dutch locale looks.
    for folder in man1 nl/man1; do
      for page in quillmask quillmask-cli; do
        file=$root/usr/share/man/$folder/$page.1.gz
        [ -f "$file" ] || fail "no manual page $folder/$page.1.gz"
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man -l $folder/$page.1.gz: $warnings"
      done
    done
    shown() { LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/$1/$2.1.gz" 2>/dev/null; }
    for page in quillmask quillmask-cli; do
      grep -q '^SYNOPSIS' <<<"$(shown man1 $page)" || fail "man1/$page.1 is not in English"
      grep -q '^OVERZICHT' <<<"$(shown nl/man1 $page)" || fail "nl/man1/$page.1 is not in Dutch"
    done
    # The Dutch synopsis is the usage line of --help, and every option of
    # --help is an entry of both pages.
    help=$("$root/usr/bin/quillmask-cli" --help)
    usage=$(head -n 1 <<<"$help" | sed 's/^[^ ]*: *//')
    grep -qF -- "$usage" <<<"$(shown nl/man1 quillmask-cli)" || fail "nl/man1/quillmask-cli.1 lacks the synopsis '$usage'"
    terms=$(sed -n 's/^ \+\(\(-[a-zA-Z], \)\?--[a-z-]*\).*/\1/p' <<<"$help")
    [ -n "$terms" ] || fail "quillmask-cli --help lists no options"
    while IFS= read -r term; do
      for folder in man1 nl/man1; do
        grep -qE -- "^ +$term( |$)" <<<"$(shown $folder quillmask-cli)" || fail "$folder/quillmask-cli.1 lacks $term"
      done
    done <<<"$terms" ;;
  *) fail "unknown check $check" ;;
esac
