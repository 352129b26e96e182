#!/usr/bin/env bash
# Installs the Debian packages a task needs, and only those that are missing.
# Usage: scripts/install-deps.sh build|test|bench|fuzz
set -euo pipefail

packages=(cmake make g++ pkgconf libsqlite3-dev qt6-base-dev qt6-translations-l10n xdg-utils)
case "${1:-build}" in
  build) ;;
  test) packages+=(libgtest-dev libgmock-dev fonts-dejavu-core) ;;
  bench) packages+=(mawk gawk xvfb xauth xdotool openbox) ;;
  fuzz) packages+=(clang libclang-rt-dev) ;;
  *) echo "usage: $0 build|test|bench|fuzz" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
