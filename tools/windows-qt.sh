#!/usr/bin/env bash
# The Qt that the Windows editor is built against: Debian's own qt6-base source, the version of the
# host's Qt (whose moc, rcc and uic it uses), with Debian's security patches, cross-built with
# MinGW-w64 into a small shared Qt: Core, Gui, Widgets and Test, the qwindows platform and the
# windowsvista style.
#
#   bash tools/windows-qt.sh [x86_64|i686]     (prints the Qt prefix on standard output)
#
# The Qt goes into ${XDG_CACHE_HOME:-~/.cache}/szlg/qt-<arch>-<source version>-<hash of this
# script>/ and is reused while the host Qt and this script stay as they are. Building it takes
# about 47 CPU-minutes (README, "Windows").
set -euo pipefail
script=$(realpath "$0")
arch=${1:-x86_64}
case $arch in
  x86_64 | i686) ;;
  *) echo "usage: $0 [x86_64|i686]" >&2 && exit 2 ;;
esac
. "$(dirname "$script")/jobs.sh"
. "$(dirname "$script")/debian-source.sh"

version=$(dpkg-query -W -f='${Version}' libqt6core6)
hash=$(sha256sum "$script" | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/szlg
prefix=$cache/qt-$arch-${version//[^A-Za-z0-9.+~-]/_}-$hash
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

say() { printf '== Windows Qt: %s\n' "$*" >&2; }
work=$cache/qt-build-$arch-$hash
log=$work/log
rm -rf "$prefix" "$work"
mkdir -p "$work"
# Everything the build prints goes to its log, shown only when a step fails.
quietly() {
  if ! "$@" >>"$log" 2>&1; then
    tail -40 "$log" >&2
    printf 'Windows Qt: FAILED: %s (whole log: %s)\n' "$*" "$log" >&2
    exit 1
  fi
}

say "building Qt $version for $arch Windows into $prefix (once; about 47 CPU-minutes)"
say "fetching Debian's qt6-base $version source"
quietly debian_source "qt6-base=$version" "$work"
source=$work/source
mkdir -p "$source"
quietly tar -xf "$work"/qt6-base_*.orig.tar.* -C "$source" --strip-components=1
quietly tar -xf "$work"/qt6-base_*.debian.tar.* -C "$source"

# Debian's fixes for published vulnerabilities, in Debian's order; the four known to this script
# must be among them.
security=()
while read -r patch _; do
  case $patch in cve-* | CVE-*) security+=("$patch") ;; esac
done <"$source/debian/patches/series"
for known in cve-2023-32762 cve-2023-32763 cve-2023-33285 cve-2023-24607; do
  printf '%s\n' "${security[@]}" | grep -q "^$known" ||
    { echo "Windows Qt: Debian's patches lack $known" >&2 && exit 1; }
done
say "applying ${#security[@]} security patches: ${security[*]}"
for patch in "${security[@]}"; do
  quietly patch -d "$source" -p1 -N -i "debian/patches/$patch"
done

cat >"$work/toolchain.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR $arch)
set(CMAKE_C_COMPILER $arch-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER $arch-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER $arch-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$arch-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

# Everything a Widgets program needs and nothing more. The image libraries, fonts and regular
# expressions are Qt's bundled copies, there being no MinGW builds of them in Debian. Debian's
# tarball has no src/3rdparty/wintab, which tablet events need. The program and its tests read
# no GIF or JPEG. (Without the Direct2D platform, which builds the windows one a second time,
# Qt 6.4's windows platform does not link.)
#
# Nor what the window, its dialogs, Qt's file dialog and the tests use: other widgets and
# dialogs, documents other than plain and rich text, images other than PNG, BMP, XPM and ICO,
# calendars other than the Gregorian, and what serves other programs (shared memory, the tray,
# the session manager, MIME types). The main window and the tab widget stay: Qt's compatibility
# code includes the tool bar, which needs the one, and the windowsvista style the other; so do
# the undo stack, under the window's history, and the table widget of the key list.
unused=(
  calendarwidget colordialog columnview commandlinkbutton datawidgetmapper datetimeedit dial
  dockwidget errormessage fontcombobox fontdialog graphicseffect graphicsview keysequenceedit
  lcdnumber listwidget mdiarea scroller splashscreen syntaxhighlighter
  toolbox treewidget undogroup undoview wizard
  imageformat_ppm imageformat_xbm movie pdf textmarkdownreader textmarkdownwriter textodfwriter
  islamiccivilcalendar jalalicalendar itemmodeltester mimetype sessionmanager sharedmemory
  systemsemaphore systemtrayicon
)
say "configuring"
mkdir -p "$work/build"
(cd "$work/build" && quietly "$source/configure" -prefix "$prefix" -release -shared \
  -xplatform win32-g++ -qt-host-path /usr -nomake examples -nomake tests \
  -no-opengl -no-dbus -no-icu -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre \
  -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent \
  -no-feature-xml -no-feature-vulkan -no-feature-tabletevent -no-gif -no-libjpeg \
  "${unused[@]/#/-no-feature-}" \
  -- -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
say "building with $CMAKE_BUILD_PARALLEL_LEVEL jobs"
quietly cmake --build "$work/build" --parallel "$CMAKE_BUILD_PARALLEL_LEVEL"
quietly cmake --install "$work/build"
touch "$prefix/.complete"
rm -rf "$work"
say "done: $prefix"
echo "$prefix"
