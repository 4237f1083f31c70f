#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing: what building and running the editor and
# szlg need, and with "test" (bash tools/deps.sh test) also what the tests, the benchmarks, the
# fuzzing, the Windows build and the package check need.
set -euo pipefail

# Building and running.
packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  nlohmann-json3-dev rapidjson-dev
  help2man
  desktop-file-utils shared-mime-info
  fonts-wine fonts-liberation2 qt6-translations-l10n
  libhunspell-dev hunspell-pl
)

# Testing, besides.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth x11-utils xdotool libx11-dev
  at-spi2-core dbus-daemon python3-pyatspi
  libxml2-utils libglib2.0-bin
  util-linux e2fsprogs acl attr
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine wine64
  lintian appstream bash-completion dpkg-dev
  nsis unzip xclip imagemagick
)
[ "${1:-}" = test ] && packages+=("${test_packages[@]}")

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
