#!/usr/bin/env bash
# Windows, from Linux: cross-builds the data layer, szlg and their tests with MinGW-w64, runs the
# tests under Wine as an unprivileged user, compares what szlg writes with what the Linux build
# writes, byte for byte, and compiles the editor's sources for Windows in a syntax-only check.
#
#   bash tools/windows.sh [LINUX_SZLG]      (the Linux szlg to compare with; build/cli/szlg)
#
# Builds into build-win64/ (and build-win32/); GoogleTest is cross-built once into each.
set -euo pipefail
script=$(realpath "$0")
linux_szlg=$(realpath "${1:-$(dirname "$script")/../build/cli/szlg}")
cd "$(dirname "$script")/.."
root=$PWD
jobs=4

# As root the run goes on in a mount namespace of its own, where a small file system can be
# filled without anyone else seeing it, and goes away with the run.
if [ "$(id -u)" -eq 0 ] && [ -z "${SZLG_WINDOWS_NAMESPACE:-}" ] && unshare -m --propagation private true 2>/dev/null; then
  SZLG_WINDOWS_NAMESPACE=1 exec unshare -m --propagation private bash "$script" "$linux_szlg"
fi

step() { printf '== Windows: %s\n' "$*"; }
fail() {
  printf 'Windows: FAILED: %s\n' "$*" >&2
  exit 1
}

# Runs a command with its output kept in a log, shown only when it fails.
quietly() {
  local log
  log=$(mktemp)
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    fail "$*"
  fi
  rm -f "$log"
}

# ARCH DIR: what import reads JSON with, for Windows: nlohmann's JSON is headers alone and
# serves as it is, from Debian's package for Linux.
cross_deps() {
  local deps=$2/deps
  [ -f "$deps/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" ] && return
  mkdir -p "$deps/include" "$deps/share/cmake"
  cp -r /usr/include/nlohmann "$deps/include/"
  cp -r /usr/share/cmake/nlohmann_json "$deps/share/cmake/"
}

# ARCH BITS PRESET: GoogleTest and the libraries (once), then database/, cli/ and their tests, for
# one word size.
cross_build() {
  local toolchain=$root/cmake/mingw-w64-$1.cmake dir=$root/build-win$2
  local gtest=$dir/googletest-install/lib/cmake/GTest
  cross_deps "$1" "$dir"
  if [ ! -f "$gtest/GTestConfig.cmake" ]; then
    quietly cmake -S /usr/src/googletest -B "$dir/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_STANDARD=20 -DBUILD_GMOCK=OFF \
      -DCMAKE_INSTALL_PREFIX="$dir/googletest-install"
    quietly cmake --build "$dir/googletest" -j"$jobs"
    quietly cmake --install "$dir/googletest"
  fi
  quietly cmake --preset "$3"
  quietly cmake --build --preset "$3" -j"$jobs"
}

[ -x "$linux_szlg" ] || fail "no Linux szlg at $linux_szlg to compare with (bash tools/build.sh builds one)"

step "cross-building for 64-bit Windows (build-win64/)"
cross_build x86_64 64 windows
step "cross-building for 32-bit Windows (build-win32/)"
cross_build i686 32 windows32

# Wine as root ignores the read-only attribute and other rights, so everything Windows runs as
# nobody, with a Wine prefix of its own, made once for the whole run.
work=$(mktemp -d /tmp/szlg-windows.XXXXXX)
chmod 755 "$work"
as_user=(env -i PATH=/usr/bin:/bin HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all
  # The ANSI code page follows LANG: en_US is 1252, Western, which has no ż, ł or ć. Wine names
  # Linux files in the character set of LC_CTYPE, which has to be an installed locale.
  LANG=en_US.UTF-8 LC_CTYPE=C.UTF-8)
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups "${as_user[@]}")
fi
cleanup() {
  "${as_user[@]}" wineserver -k >/dev/null 2>&1 || true
  umount "$work/full" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/bin" "$work/prefix"
cp build-win64/szlg/cli/szlg.exe build-win64/szlg/tests/database/database_tests.exe \
  build-win64/szlg/tests/cli/cli_tests.exe "$work/bin/"
[ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$work"

step "making a Wine prefix as $("${as_user[@]}" id -un)"
quietly "${as_user[@]}" wineserver -p  # one server for every program below, instead of one each
quietly "${as_user[@]}" wineboot -i
acp=$("${as_user[@]}" wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP | tr -d '\r' | awk '/ACP/ {print $3}')
[ "$acp" = 1252 ] || fail "the ANSI code page is $acp, not the Western 1252"

# A full disk for the save that meets one: 64 KiB, less than a full table.
full=()
if [ -n "${SZLG_WINDOWS_NAMESPACE:-}" ] && mkdir "$work/full" &&
  mount -t tmpfs -o size=64k,uid=65534,gid=65534 szlg-full "$work/full"; then
  full=(SZLG_TEST_FULL_FOLDER="Z:${work//\//\\}\\full")
fi

step "data-layer and szlg tests, 64-bit, under Wine (ANSI code page $acp)"
for t in database_tests cli_tests; do
  "${as_user[@]}" "${full[@]}" wine "$work/bin/$t.exe" --gtest_brief=1 || fail "$t under Wine"
done
if [ -x /usr/lib/wine/wine ]; then
  step "data-layer and szlg tests, 32-bit, under Wine"
  cp build-win32/szlg/tests/database/database_tests.exe "$work/bin/database_tests32.exe"
  cp build-win32/szlg/tests/cli/cli_tests.exe "$work/bin/cli_tests32.exe"
  for t in database_tests32 cli_tests32; do
    "${as_user[@]}" wine "$work/bin/$t.exe" --gtest_brief=1 || fail "$t under Wine"
  done
else
  step "32-bit: built, not run: this Wine has no 32-bit loader (wine32 needs the i386 architecture)"
fi

# The same inputs under the same relative names for both builds, each in a folder of its own,
# so that every message naming a file reads the same.
step "szlg output of the Windows build against the Linux build's"
inputs=(examples/*.szlg fuzz/corpus/load/*)
mapfile -t fixtures < <(find tests -type f -iname '*.szlg' | sort)
inputs+=("${fixtures[@]}")
imports=(fuzz/corpus/import/*)
for side in linux windows; do
  mkdir -p "$work/$side/in/made" "$work/$side/out" "$work/$side/in/made/folder.szlg"
  for f in "${inputs[@]}" "${imports[@]}"; do
    mkdir -p "$work/$side/in/$(dirname "$f")"
    cp "$f" "$work/$side/in/$f"
  done
  : >"$work/$side/in/made/empty.szlg"
  head -c $((17 * 1024 * 1024)) < <(yes $'16|ota|Ala ma kota\r') >"$work/$side/in/made/too-large.szlg"
done
[ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$work/windows"

# One command per line, its arguments separated by tabs.
commands=()
for f in "${inputs[@]}" made/empty.szlg made/too-large.szlg made/folder.szlg made/missing.szlg; do
  name=${f//\//_}
  commands+=("dump	in/$f" "check	in/$f" "check	--json	in/$f" "resave	in/$f	out/$name")
done
all=("${inputs[@]/#/in/}")
commands+=("$(printf 'check\t%s' "${all[@]}")" "$(printf 'check\t--json\t%s' "${all[@]}")")
# Export of the example in both forms, and import of every import seed (exported databases,
# edited ones and malformed ones).
commands+=("export	in/examples/custom.szlg	--csv" "export	in/examples/custom.szlg"
  "export	in/examples/custom.szlg	--csv	-o	out/custom.csv")
for f in "${imports[@]}"; do
  commands+=("import	in/$f	out/imported-${f//\//_}.szlg")
done
commands+=("resave	in/examples/custom.szlg	out/missing-folder/custom.szlg"
  "resave	in/examples/custom.szlg	in/made/folder.szlg" "dump" "frobnicate")

run_one() {  # SIDE INDEX SZLG...: runs commands[INDEX], keeping what it printed and its status
  local side=$1 i=$2 args
  shift 2
  IFS=$'\t' read -r -a args <<<"${commands[$i]}"
  local result=$work/results/$side/$i
  (cd "$work/$side" && "$@" "${args[@]}" >"$result.out" 2>"$result.err"; echo $? >"$result.status") || true
}
same() {
  local part
  for part in out err status; do
    cmp -s "$work/results/linux/$1.$part" "$work/results/windows/$1.$part" || return 1
  done
}
linux=("$linux_szlg")
windows=("${as_user[@]}" wine "$work/bin/szlg.exe")
mkdir -p "$work/results/linux" "$work/results/windows"
for ((i = 0; i < ${#commands[@]}; i++)); do
  run_one linux "$i" "${linux[@]}"
  run_one windows "$i" "${windows[@]}"
done
differ=0
for ((i = 0; i < ${#commands[@]}; i++)); do
  same "$i" && continue
  # Under a busy machine Wine has been seen to end a program with status 1 before it printed
  # anything, once in a thousand runs: one more run tells that apart from szlg's own doing.
  first=$(cat "$work/results/windows/$i.status")
  run_one windows "$i" "${windows[@]}"
  if same "$i"; then
    printf 'note: Wine ended szlg %s with status %s once; run again, it matched\n' "${commands[$i]//	/ }" "$first"
    continue
  fi
  for part in out err status; do
    if ! cmp -s "$work/results/linux/$i.$part" "$work/results/windows/$i.$part"; then
      printf 'differs (%s): szlg %s\n' "$part" "${commands[$i]//	/ }" >&2
      diff -a "$work/results/linux/$i.$part" "$work/results/windows/$i.$part" | head -6 >&2 || true
    fi
  done
  differ=1
done
diff -r -q "$work/linux/out" "$work/windows/out" >&2 || differ=1
[ "$differ" -eq 0 ] || fail "szlg output differs between Windows and Linux"
printf '%d commands, standard output, standard error, exit status and written files byte-identical\n' \
  "${#commands[@]}"

step "szlg with a Polish file name and through a symbolic link, under Wine"
polish='Zażółć gęślą jaźń.szlg'
(cd "$work/windows" && "${as_user[@]}" wine "$work/bin/szlg.exe" resave in/examples/custom.szlg "$polish") ||
  fail "resave to $polish"
cmp -s "$work/windows/$polish" "$work/linux/out/examples_custom.szlg" || fail "resave did not write $polish"
[ "$(find "$work/windows" -maxdepth 1 -type f | wc -l)" -eq 1 ] || fail "resave wrote another name than $polish"
cp "$work/windows/$polish" "$work/linux/$polish"
(cd "$work/linux" && "$linux_szlg" check "$polish" >"$work/results/polish.linux")
(cd "$work/windows" && "${as_user[@]}" wine "$work/bin/szlg.exe" check "$polish" >"$work/results/polish.windows")
cmp -s "$work/results/polish.linux" "$work/results/polish.windows" || fail "check names $polish differently"
cp "$work/windows/in/made/empty.szlg" "$work/windows/real.szlg"
ln -s real.szlg "$work/windows/link.szlg"
[ "$(id -u)" -ne 0 ] || chown -h 65534:65534 "$work/windows/real.szlg" "$work/windows/link.szlg"
(cd "$work/windows" && "${as_user[@]}" wine "$work/bin/szlg.exe" resave in/examples/custom.szlg link.szlg) ||
  fail "resave through a link"
[ -L "$work/windows/link.szlg" ] || fail "the link was replaced by a file"
cmp -s "$work/windows/real.szlg" "$work/linux/out/examples_custom.szlg" || fail "the link's file was not written"
echo "written under its own name; the link kept and its file written"

step "the editor's sources, syntax only, against Qt's headers"
qt=/usr/include/x86_64-linux-gnu/qt6
flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror
  -DUNICODE -D_UNICODE -DWIN32 -DWIN64 -DQT_NEEDS_QMAIN -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DNDEBUG
  -isystem "$qt" -isystem "$qt/QtCore" -isystem "$qt/QtGui" -isystem "$qt/QtWidgets" -Ifiles -Idatabase -Iwindow -Iapp
  -I"$root/build-win64/szlg/generated")
sources=(window/*.cpp app/*.cpp)
printf '%s\0' "${sources[@]}" | xargs -0 -P"$jobs" -n1 x86_64-w64-mingw32-g++-posix "${flags[@]}" ||
  fail "window/ or app/ does not compile for Windows"
sed "s|@szlg_icon@|$root/app/resources/mainicon.ico|" app/szlg-editor.rc.in >"$work/szlg-editor.rc"
quietly x86_64-w64-mingw32-windres "$work/szlg-editor.rc" -O coff -o "$work/szlg-editor.res.o"
printf '%d sources and the icon resource compile for Windows\n' "${#sources[@]}"
