#!/usr/bin/env bash
# Installs the Debian packages the tasks need, and only those that are missing.
# Usage: scripts/install-deps.sh TASK...
# with TASK one of build, package, test, windows, windows-test, package-windows, bench, fuzz, screenshots
set -euo pipefail

[ $# -gt 0 ] || set -- build
packages=(cmake make)
linux=(g++ pkgconf libsqlite3-dev qt6-base-dev qt6-translations-l10n xdg-utils)
# CPack's Debian package: dpkg-shlibdeps, and file to find the programs.
package=(dpkg-dev file)
# The cross compiler with the posix thread model, so that std::thread works.
windows=(g++-mingw-w64-x86-64-posix)
for task in "$@"; do
case "$task" in
  build) packages+=("${linux[@]}") ;;
  windows) packages+=("${windows[@]}") ;;
  # GoogleTest's sources, built with the cross compiler; Wine runs the tests,
  # with Wine's own faces in place of those the windows name; the setup
  # program is built and installed there too.
  windows-test) packages+=("${windows[@]}" googletest wine wine64 fonts-wine nsis) ;;
  package) packages+=("${linux[@]}" "${package[@]}") ;;
  # The Windows setup program, built with NSIS.
  package-windows) packages+=("${windows[@]}" nsis) ;;
  test)
    packages+=("${linux[@]}" libgtest-dev libgmock-dev fonts-dejavu-core "${package[@]}" lintian desktop-file-utils appstream man-db)
    # Node.js from elsewhere brings its own npm, which Debian's npm conflicts with.
    command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
    ;;
  bench) packages+=("${linux[@]}" mawk gawk xvfb xauth xdotool openbox valgrind util-linux) ;;
  fuzz) packages+=("${linux[@]}" clang libclang-rt-dev) ;;
  screenshots) packages+=("${linux[@]}" xvfb xauth xdotool openbox imagemagick fonts-dejavu-core) ;;
  *) echo "usage: $0 build|package|test|windows|windows-test|package-windows|bench|fuzz|screenshots..." >&2; exit 2 ;;
esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
install_missing() {
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
install_missing

# The GEDCOM reader that the tests run, at the version its lock file names.
reader=$(cd "$(dirname "$0")/../tests/reader" && pwd)
if [[ " $* " == *" test "* ]] && [ ! -d "$reader/node_modules/read-gedcom" ]; then
  npm ci --prefix "$reader" --no-audit --no-fund
fi
