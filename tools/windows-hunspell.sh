#!/usr/bin/env bash
# The Hunspell that the Windows editor and szlg check spelling with: Debian's own hunspell source,
# the version of the host's libhunspell-dev, with Debian's patches, its library cross-built with
# MinGW-w64 as a static library.
#
#   bash tools/windows-hunspell.sh [x86_64|i686]     (prints the prefix on standard output)
#
# The library goes into ${XDG_CACHE_HOME:-~/.cache}/szlg/hunspell-<arch>-<source version>-<hash
# of this script>/ (include/hunspell/, lib/libhunspell-1.7.a, lib/pkgconfig/hunspell.pc) and is
# reused while the host's Hunspell and this script stay as they are.
set -euo pipefail
script=$(realpath "$0")
arch=${1:-x86_64}
case $arch in
  x86_64 | i686) ;;
  *) echo "usage: $0 [x86_64|i686]" >&2 && exit 2 ;;
esac
. "$(dirname "$script")/debian-source.sh"

version=$(dpkg-query -W -f='${source:Version}' libhunspell-dev)
hash=$(sha256sum "$script" | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/szlg
prefix=$cache/hunspell-$arch-${version//[^A-Za-z0-9.+~-]/_}-$hash
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

say() { printf '== Windows Hunspell: %s\n' "$*" >&2; }
work=$cache/hunspell-build-$arch-$hash
log=$work/log
rm -rf "$prefix" "$work"
mkdir -p "$work"
quietly() {
  if ! "$@" >>"$log" 2>&1; then
    tail -40 "$log" >&2
    printf 'Windows Hunspell: FAILED: %s (whole log: %s)\n' "$*" "$log" >&2
    exit 1
  fi
}

say "building Hunspell $version for $arch Windows into $prefix (once)"
quietly debian_source "hunspell=$version" "$work"
source=$work/source
mkdir -p "$source"
quietly tar -xf "$work"/hunspell_*.orig.tar.* -C "$source" --strip-components=1
quietly tar -xf "$work"/hunspell_*.debian.tar.* -C "$source"
while read -r patch _; do
  case $patch in '' | '#'*) continue ;; esac
  quietly patch -d "$source" -p1 -N -i "debian/patches/$patch"
done <"$source/debian/patches/series"

# The library alone, as its Makefile.am lists it: its sources need no configure step, and
# hunvisapi.h as shipped exports nothing once HUNSPELL_STATIC is defined.
lib=$source/src/hunspell
objects=()
for unit in affentry affixmgr csutil filemgr hashmgr hunspell hunzip phonet replist suggestmgr; do
  quietly "$arch-w64-mingw32-g++-posix" -O2 -std=c++11 -DHUNSPELL_STATIC -DBUILDING_LIBHUNSPELL -c \
    "$lib/$unit.cxx" -o "$work/$unit.o"
  objects+=("$work/$unit.o")
done
mkdir -p "$prefix/include/hunspell" "$prefix/lib/pkgconfig"
quietly "$arch-w64-mingw32-ar" rcs "$prefix/lib/libhunspell-1.7.a" "${objects[@]}"
cp "$lib"/{atypes.hxx,hunspell.h,hunspell.hxx,hunvisapi.h,w_char.hxx} "$prefix/include/hunspell/"
cat >"$prefix/lib/pkgconfig/hunspell.pc" <<PC
prefix=$prefix
Name: hunspell
Description: Hunspell spell checking library, static, for $arch Windows
Version: ${version%%-*}
Libs: -L\${prefix}/lib -lhunspell-1.7
Cflags: -I\${prefix}/include/hunspell -DHUNSPELL_STATIC
PC
cp "$source/COPYING.LESSER" "$prefix/"
touch "$prefix/.complete"
rm -rf "$work"
say "done"
echo "$prefix"
