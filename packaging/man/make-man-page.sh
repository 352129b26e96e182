#!/bin/sh
# Writes a manual page from a roff template. A template line
#   @INCLUDE pattern@   takes in the fragments beside the template that the
#                       pattern names, in name order;
#   @HELP_SYNOPSIS@     the usage line of the help ("Gebruik: ...",
#                       "Usage: ...") that HELP-COMMAND prints;
#   @HELP_DESCRIPTION@  the paragraphs that follow it;
#   @HELP_SECTIONS@     each later "Kop:" paragraph as a section, its entries
#                       (indented, two blanks between term and text) as
#                       tagged paragraphs.
# @VERSION@ and @DATE@ anywhere, fragments included, are replaced.
# Usage: make-man-page.sh TEMPLATE OUTPUT VERSION DATE [HELP-COMMAND...]
set -eu
template=$1 output=$2 version=$3 date=$4
shift 4
folder=$(dirname "$template")
help=$(mktemp)
trap 'rm -f "$help" "$output.tmp"' EXIT
[ $# -eq 0 ] || "$@" >"$help"

help_part() {
  awk -v part="$1" '
    # Prose to roff: a backslash printed as such, a "-" that starts a word
    # (an option or the name "-") as a minus sign, no leading control character.
    function roff(s,   out, i, c, minus) {
      gsub(/\\/, "\\e", s)
      out = ""; minus = 0
      for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "-" && (minus || i == 1 || substr(s, i - 1, 1) ~ /[ (\/]/)) { out = out "\\-"; minus = 1 }
        else { out = out c; minus = 0 }
      }
      if (out ~ /^[.\047]/) out = "\\&" out
      return out
    }
    # Words in capitals are placeholders: italic.
    function placeholders(s,   out) {
      out = ""
      while (match(s, /[A-Z][A-Z-]*[A-Z]/)) {
        out = out substr(s, 1, RSTART - 1) "\\fI" substr(s, RSTART, RLENGTH) "\\fR"
        s = substr(s, RSTART + RLENGTH)
      }
      return out s
    }
    function term(t,   n, parts, i, out, eq) {
      n = split(t, parts, /, /)
      out = ""
      for (i = 1; i <= n; i++) {
        eq = index(parts[i], "=")
        if (eq) out = out (i > 1 ? ", " : "") "\\fB" roff(substr(parts[i], 1, eq - 1)) "\\fR=" placeholders(substr(parts[i], eq + 1))
        else out = out (i > 1 ? ", " : "") "\\fB" roff(parts[i]) "\\fR"
      }
      return out
    }
    NR == 1 {
      if (part == "synopsis") {
        sub(/^[^ ]+: +/, "")
        name = $0; sub(/ .*/, "", name)
        rest = substr($0, length(name) + 1); sub(/^ +/, "", rest)
        gsub(/-/, "\\-", name)
        print ".B " name
        print placeholders(roff(rest))
      }
      where = "description"; blank = 0
      next
    }
    /^$/ { blank = 1; next }
    blank && /^[^ ].*:$/ {
      where = "section"; blank = 0
      if (part == "sections") { sub(/:$/, ""); print ".SH " toupper($0) }
      next
    }
    part == "description" && where == "description" { if (blank) print ".PP"; print roff($0); blank = 0; next }
    part == "sections" && where == "section" {
      line = $0; sub(/^ +/, "", line)
      gap = index(line, "  ")
      if ($0 ~ /^ / && gap) {
        text = substr(line, gap); sub(/^ +/, "", text)
        print ".TP"; print term(substr(line, 1, gap - 1)); print roff(text)
      } else {
        print roff(line)
      }
    }
    { blank = 0 }
  ' "$help"
}

while IFS= read -r line || [ -n "$line" ]; do
  case $line in
    @INCLUDE*@)
      pattern=${line#@INCLUDE }
      for fragment in "$folder"/${pattern%@}; do cat "$fragment"; done ;;
    @HELP_SYNOPSIS@) help_part synopsis ;;
    @HELP_DESCRIPTION@) help_part description ;;
    @HELP_SECTIONS@) help_part sections ;;
    *) printf '%s\n' "$line" ;;
  esac
done <"$template" >"$output.tmp"
sed -e "s|@VERSION@|$version|g" -e "s|@DATE@|$date|g" "$output.tmp" >"$output"
