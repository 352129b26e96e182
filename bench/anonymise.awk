# The anonymiser's rules in awk, for comparison: run with LC_ALL=C.
# (Line model for LF and CR LF files; CR-only files are not handled here.)
BEGIN { ORS = "\r\n" }
{
  gsub(/\r/, "")
  if (note) { if (index($0, "CONT") || index($0, "CONC")) next; note = 0 }
  if (index($0, "1 NAME")) { print "   1 NAME ++++++/*** ******/"; next }
  if (index($0, " NOTE ") || $0 ~ / NOTE$/ || index($0, " SNOTE ") || $0 ~ / SNOTE$/) { note = 1; next }
  print
}
