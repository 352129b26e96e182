#!/usr/bin/env bash
# Checks the include rule of the tree (HACKING.md, "The tree"): each folder
# includes its own headers and those of the folders below it, and text/ and
# gedcom/ include no header of an operating system, only the C++ standard
# library and the compiler's vector intrinsics. The targets already refuse a
# header of a folder that is not below; this also catches one reached through
# a folder that is.
# Usage: scripts/check-includes.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Folder: the folders whose headers it may include, itself first.
declare -A below=(
  [anonymise/text]="anonymise/text"
  [anonymise/gedcom]="anonymise/gedcom anonymise/text"
  [platform]="platform"
  [anonymise/run]="anonymise/run anonymise/gedcom anonymise/text platform"
  [store]="store platform"
  [ui/texts]="ui/texts anonymise/run anonymise/gedcom"
  [ui/common]="ui/common ui/texts anonymise/run anonymise/gedcom anonymise/text platform store"
  [ui/qt]="ui/qt ui/common ui/texts anonymise/run anonymise/gedcom anonymise/text platform store"
  [ui/windows]="ui/windows ui/common ui/texts anonymise/run anonymise/gedcom anonymise/text platform store"
  [cli]="cli ui/texts anonymise/run anonymise/gedcom anonymise/text platform"
)
# Headers made at build time, with the folder whose target makes them.
declare -A generated=([BuildSettings.h]=store)

# The C++20 standard library's headers, and the vector intrinsics.
portable=" algorithm any array atomic barrier bit bitset charconv chrono cmath compare complex concepts
  condition_variable coroutine cstddef cstdint cstdio cstdlib cstring ctime cwchar cwctype cassert cctype cerrno
  cfloat cinttypes climits clocale csetjmp csignal cstdarg cuchar deque exception execution expected filesystem
  format forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator
  latch limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue random
  ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
  stop_token streambuf string string_view syncstream system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version emmintrin.h immintrin.h "
portable=" $(echo $portable) "  # one blank between the names, also where a line ends

failures=0
fail() { echo "$1"; failures=$((failures + 1)); }

where() {  # HEADER -> the folders that hold it
  local header=$1 folder
  if [ -n "${generated[$header]:-}" ]; then echo "${generated[$header]}"; fi
  for folder in "${!below[@]}"; do [ -e "$folder/$header" ] && echo "$folder"; done
  return 0
}

for folder in "${!below[@]}"; do
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r line; do
      if [[ $line =~ ^#include\ \"([^\"]+)\" ]]; then
        header=${BASH_REMATCH[1]}
        [ -e "$folder/$header" ] && continue  # the compiler looks beside the file first
        homes=$(where "$header")
        if [ -z "$homes" ]; then fail "$file: \"$header\" is in no folder of the tree"; continue; fi
        for home in $homes; do
          [[ " ${below[$folder]} " == *" $home "* ]] || fail "$file: includes $home/$header, which is not below $folder"
        done
      elif [[ $line =~ ^#include\ \<([^\>]+)\> ]]; then
        header=${BASH_REMATCH[1]}
        case $folder in
          anonymise/text | anonymise/gedcom)
            [[ $portable == *" $header "* ]] || fail "$file: <$header> is no header of standard C++" ;;
        esac
      fi
    done < <(grep -E '^#include' "$file")
  done
done

if [ "$failures" -gt 0 ]; then
  echo "$failures includes against the rule"
  exit 1
fi
echo "every include points downward"
