#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, if any is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcsv-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth x11-utils xdotool libx11-dev
  desktop-file-utils shared-mime-info libxml2-utils libglib2.0-bin
  fonts-wine fonts-liberation2
  util-linux e2fsprogs acl attr
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine wine64
  nsis unzip xclip imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
