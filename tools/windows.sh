#!/usr/bin/env bash
# Windows, from Linux: cross-builds Qt (once, tools/windows-qt.sh), the editor, szlg and their
# tests with MinGW-w64, packs the editor as a zip and an installer, runs the tests under Wine as
# an unprivileged user, compares what szlg writes with what the Linux build writes, byte for byte,
# drives the editor in a real window under Wine on Xvfb against the Linux editor, and installs and
# uninstalls the installer under Wine.
#
#   bash tools/windows.sh [--i686] [LINUX_SZLG]  (the Linux szlg to compare with; build/cli/szlg)
#   bash tools/windows.sh --package              (only builds the zip and the installer, and names them)
#
# --i686 also cross-builds files/, database/, szlg and their tests for 32-bit Windows and runs
# them where Wine can. Builds into build-win64/ (and build-win32/); GoogleTest is cross-built
# once into each.
set -euo pipefail
script=$(realpath "$0")
arguments=("$@")
package_only=
i686=
while [ $# -gt 0 ]; do
  case $1 in
    --package) package_only=1 ;;
    --i686) i686=1 ;;
    *) break ;;
  esac
  shift
done
# The Linux szlg is only compared with, which a package build does not do.
linux_szlg=
[ -n "$package_only" ] || linux_szlg=$(realpath -m "${1:-$(dirname "$script")/../build/cli/szlg}")
cd "$(dirname "$script")/.."
root=$PWD
. tools/jobs.sh
jobs=$CMAKE_BUILD_PARALLEL_LEVEL

# As root the run goes on in a mount namespace of its own, where a small file system can be
# filled without anyone else seeing it, and goes away with the run.
if [ -z "$package_only" ] && [ "$(id -u)" -eq 0 ] && [ -z "${SZLG_WINDOWS_NAMESPACE:-}" ] &&
  unshare -m --propagation private true 2>/dev/null; then
  SZLG_WINDOWS_NAMESPACE=1 exec unshare -m --propagation private bash "$script" "${arguments[@]}"
fi

step() { printf '== Windows: %s\n' "$*"; }
fail() {
  printf 'Windows: FAILED: %s\n' "$*" >&2
  exit 1
}

# LOG EXE: where in the source EXE's crash that LOG tells of happened, if it crashed there.
crashed_at() {
  local address
  address=$(sed -n 's/^wine: Unhandled .* at address \([0-9A-Fa-f]*\).*/\1/p' "$1" | head -n 1)
  [ -n "$address" ] || return 0
  printf 'the crash, in %s:\n' "$2"
  x86_64-w64-mingw32-addr2line -f -C -i -e "$2" "0x$address"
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

# ARCH DIR: what import reads JSON with and the tests read szlg's JSON with, for Windows:
# RapidJSON and nlohmann's JSON are headers alone and serve as they are, from Debian's packages
# for Linux. RapidJSON's own package file names /usr/include, which a Windows build must not
# search: a file of ours names the copy.
cross_deps() {
  local deps=$2/deps
  [ -f "$deps/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" ] &&
    [ -f "$deps/share/cmake/RapidJSON/RapidJSONConfig.cmake" ] && return
  mkdir -p "$deps/include" "$deps/share/cmake/RapidJSON"
  cp -r /usr/include/nlohmann /usr/include/rapidjson "$deps/include/"
  cp -r /usr/share/cmake/nlohmann_json "$deps/share/cmake/"
  cp /usr/share/cmake/RapidJSON/RapidJSONConfigVersion.cmake "$deps/share/cmake/RapidJSON/"
  printf 'set(RAPIDJSON_INCLUDE_DIRS "%s")\n' "$deps/include" >"$deps/share/cmake/RapidJSON/RapidJSONConfig.cmake"
}

# ARCH BITS PRESET TOOLCHAIN: GoogleTest and the libraries (once), then the preset's build, for one
# word size; TOOLCHAIN is the preset's toolchain file.
cross_build() {
  local toolchain=$root/cmake/mingw-w64-$1.cmake dir=$root/build-win$2
  local gtest=$dir/googletest-install/lib/cmake/GTest
  cross_deps "$1" "$dir"
  PKG_CONFIG_LIBDIR=$(bash tools/windows-hunspell.sh "$1")/lib/pkgconfig || fail "Hunspell for Windows"
  export PKG_CONFIG_LIBDIR
  if [ ! -f "$gtest/GTestConfig.cmake" ]; then
    quietly cmake -S /usr/src/googletest -B "$dir/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_STANDARD=20 -DBUILD_GMOCK=OFF \
      -DCMAKE_INSTALL_PREFIX="$dir/googletest-install"
    quietly cmake --build "$dir/googletest" -j"$jobs"
    quietly cmake --install "$dir/googletest"
  fi
  # A build configured with another toolchain (another Qt, or none) starts afresh.
  local cache=$dir/szlg/CMakeCache.txt
  if [ -f "$cache" ] && ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$4" "$cache"; then
    rm -rf "$dir/szlg"
  fi
  quietly cmake --preset "$3"
  quietly cmake --build --preset "$3" -j"$jobs"
}

# The editor's zip and installer, from the 64-bit build.
package() {
  rm -f build-win64/szlg/szlg-*-windows-x64*
  (cd build-win64/szlg && quietly cpack --config CPackConfig.cmake)
  zip=$(ls build-win64/szlg/szlg-*-windows-x64.zip)
  installer=$(ls build-win64/szlg/szlg-*-windows-x64-setup.exe)
}

# The 32-bit tests of the data layer and szlg, which need Wine's 32-bit loader.
tests_32_bit() {
  if [ ! -x /usr/lib/wine/wine ]; then
    step "32-bit: built, not run: this Wine has no 32-bit loader (wine32 needs the i386 architecture)"
    return
  fi
  step "data-layer and szlg tests, 32-bit, under Wine"
  cp build-win32/szlg/tests/database/database_tests.exe "$work/bin/database_tests32.exe"
  cp build-win32/szlg/tests/exchange/exchange_tests.exe "$work/bin/exchange_tests32.exe"
  cp build-win32/szlg/tests/cli/cli_tests.exe "$work/bin/cli_tests32.exe"
  for t in database_tests32 exchange_tests32 cli_tests32; do
    "${as_user[@]}" wine "$work/bin/$t.exe" --gtest_brief=1 || fail "$t under Wine"
  done
}

# The installer's script as CPack wrote it from ours: in Polish alone, with none of CPack's own
# English pages, questions or Start-menu entries, and LICENSE on its licence page.
installer_in_polish() {
  local nsi=build-win64/szlg/_CPack_Packages/win64/NSIS/project.nsi english
  [ -f "$nsi" ] || fail "no installer script at $nsi"
  [ "$(grep -o 'MUI_LANGUAGE "[A-Za-z]*"' "$nsi" | sort -u)" = 'MUI_LANGUAGE "Polish"' ] ||
    fail "the installer has other languages than Polish: $(grep -o 'MUI_LANGUAGE "[A-Za-z]*"' "$nsi" | sort -u | paste -sd ' ')"
  if english=$(grep -n -i -E 'Uninstall\.lnk|is already installed|Uninstall failed|Install Options|Choose options|No license provided|created using CPack|PATH too long|Download failed|for all users|current user' "$nsi"); then
    fail "English text in the installer: $english"
  fi
  grep -q '^!insertmacro MUI_PAGE_LICENSE ".*/LICENSE.txt"$' "$nsi" || fail "the licence page does not show LICENSE"
  cmp -s <(tr -d '\r' <build-win64/szlg/LICENSE.txt) LICENSE || fail "the licence page's LICENSE.txt is not LICENSE"
  echo "the installer's script: Polish alone, LICENSE on its licence page"
}

step "Qt for 64-bit Windows (tools/windows-qt.sh)"
SZLG_WINDOWS_QT=$(bash tools/windows-qt.sh x86_64) || fail "Qt for Windows"
export SZLG_WINDOWS_QT
echo "$SZLG_WINDOWS_QT"
step "cross-building for 64-bit Windows (build-win64/)"
cross_build x86_64 64 windows "$SZLG_WINDOWS_QT/lib/cmake/Qt6/qt.toolchain.cmake"
step "the zip and the installer"
package
du -h "$zip" "$installer"
installer_in_polish
[ -z "$package_only" ] || exit 0

[ -x "$linux_szlg" ] || fail "no Linux szlg at $linux_szlg to compare with (bash tools/build.sh builds one)"
if [ -n "$i686" ]; then
  step "cross-building for 32-bit Windows (build-win32/)"
  cross_build i686 32 windows32 "$root/cmake/mingw-w64-i686.cmake"
fi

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
mkdir -p "$work/home" "$work/prefix"
# Everything runs from the zip's folder, as a user would run it; the tests join it there.
unzip -q "$zip" -d "$work"
mv "$work/$(basename "$zip" .zip)" "$work/bin"
cp build-win64/szlg/tests/files/files_tests.exe build-win64/szlg/tests/database/database_tests.exe \
  build-win64/szlg/tests/exchange/exchange_tests.exe build-win64/szlg/tests/cli/cli_tests.exe \
  build-win64/szlg/tests/window/window_tests.exe build-win64/szlg/tests/app/app_tests.exe \
  build-win64/szlg/tests/spelling/spelling_tests.exe "$work/bin/"
x86_64-w64-mingw32-objdump -p "$work/bin/szlg-editor.exe" | grep -q 'name: .*MAINICON' ||
  fail "szlg-editor.exe in the zip holds no icon"
# What only the tests load: QtTest, the offscreen platform and the reader of .ico files.
mkdir -p "$work/bin/imageformats"
cp "$SZLG_WINDOWS_QT/bin/Qt6Test.dll" "$work/bin/"
cp "$SZLG_WINDOWS_QT/plugins/platforms/qoffscreen.dll" "$work/bin/platforms/"
cp "$SZLG_WINDOWS_QT/plugins/imageformats/qico.dll" "$work/bin/imageformats/"
[ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$work"

step "making a Wine prefix as $("${as_user[@]}" id -un)"
quietly "${as_user[@]}" wineserver -p  # one server for every program below, instead of one each
quietly "${as_user[@]}" wineboot -i
acp=$("${as_user[@]}" wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP | tr -d '\r' | awk '/ACP/ {print $3}')
[ "$acp" = 1252 ] || fail "the ANSI code page is $acp, not the Western 1252"
# A program that crashes ends with its fault's address in its log: Wine's own debugger, which
# would take it over instead, can wait for ever on a program with windows.
quietly "${as_user[@]}" wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
  /v Debugger /d false /f

# A full disk for the save that meets one: 64 KiB, less than a full table.
full=()
if [ -n "${SZLG_WINDOWS_NAMESPACE:-}" ] && mkdir "$work/full" &&
  mount -t tmpfs -o size=64k,uid=65534,gid=65534 szlg-full "$work/full"; then
  full=(SZLG_TEST_FULL_FOLDER="Z:${work//\//\\}\\full")
fi

step "data-layer and szlg tests, 64-bit, under Wine (ANSI code page $acp)"
for t in files_tests database_tests exchange_tests cli_tests spelling_tests; do
  "${as_user[@]}" "${full[@]}" wine "$work/bin/$t.exe" --gtest_brief=1 || fail "$t under Wine"
done
[ -z "$i686" ] || tests_32_bit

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
commands+=("check	--spelling	in/examples/custom.szlg" "check	--spelling	--json	in/examples/custom.szlg")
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
linux=(env XDG_CONFIG_HOME="$work/linux-config" "$linux_szlg")  # no word list, as in Wine's new prefix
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

# NAME (a file in $work/windows): szlg check of it, and of a missing file of a Polish name, in
# a console of the Polish code page 852, as a Polish Windows opens one: standard output and
# standard error. What the console shows reaches the terminal that script(1) gives Wine's
# console as UTF-8, whatever its code page (with its cursor moves, a space at the end of a
# write drawn as a move to the right): a program that writes UTF-8 bytes there shows them as
# code page 852 reads them ("Kopia ┼║d┼║b┼éa.szlg").
console_in_code_page_852() {
  local missing='brak łąki.szlg' shown expected
  step "szlg check of '$1' and '$missing' in a console of code page 852, under Wine"
  printf '@chcp 852 >nul\r\n@chcp\r\n@"%s" check %%1\r\n@"%s" check %%2\r\n' \
    "Z:${work//\//\\}\\bin\\szlg.exe" "Z:${work//\//\\}\\bin\\szlg.exe" >"$work/windows/check.bat"
  expected=$(
    echo 'Active code page: 852'
    cd "$work/linux" && "$linux_szlg" check "$1" 2>&1
    "$linux_szlg" check "$missing" 2>&1
  ) || true
  shown=$(cd "$work/windows" && "${as_user[@]}" timeout 60 script -qec "stty cols 500; wine cmd /c check.bat '$1' '$missing'" /dev/null |
    sed -e 's/\x1b\[1C/ /g' -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r') || true # the missing file's status 2
  [ "$shown" = "$expected" ] || fail "the console shows:
$shown
instead of:
$expected"
  printf '%s\n' "$shown"
}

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
console_in_code_page_852 "$polish"

# A Windows without Wine's Tahoma and MS Sans Serif is no Windows a user has: the prefix gets
# them, as every Windows has its own.
cp /usr/share/wine/fonts/*.ttf "$work/prefix/drive_c/windows/Fonts/"
[ "$(id -u)" -ne 0 ] || chown 65534:65534 "$work/prefix/drive_c/windows/Fonts/"*.ttf

# X servers of our own, one for each program that shows windows at the same time: a window of
# one would take the activation another waits for.
xservers=()
start_xvfb() {  # sets display
  local n
  for n in $(seq 90 299); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -ac -nolisten tcp -screen 0 1024x768x24 >/dev/null 2>&1 &
  xservers+=($!)
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  [ -e "/tmp/.X11-unix/X$n" ] || fail "Xvfb did not start on :$n"
  display=:$n
}
trap 'kill "${xservers[@]}" 2>/dev/null || true; cleanup' EXIT

# The window's tests that need nothing of Linux, on Qt's windows platform (its offscreen one has
# no fonts on Windows), from the zip's folder. Wine passes no QT_ variable to a program: the
# platform is named on the command line. Without a window manager Wine waits two seconds for
# every window it hides, so three shards run side by side, each on an X server of its own.
step "window and program tests, 64-bit, under Wine, on the windows platform"
displays=()
for shard in 0 1 2; do
  start_xvfb
  displays+=("$display")
done
for t in window_tests app_tests; do
  shards=()
  for shard in 0 1 2; do
    "${as_user[@]}" DISPLAY="${displays[$shard]}" GTEST_TOTAL_SHARDS=3 GTEST_SHARD_INDEX=$shard \
      timeout 1200 wine "$work/bin/$t.exe" --gtest_brief=1 -platform windows >"$work/results/$t-$shard.log" 2>&1 &
    shards+=($!)
  done
  for shard in 0 1 2; do
    wait "${shards[$shard]}" && continue
    # Without a window manager Wine leaves a new window inactive now and then: on a busy machine
    # one to three of some eighty tests a run wait for their window in vain. The failed tests run
    # once more, alone; a fault of ours fails again.
    log=$work/results/$t-$shard.log
    failed=$(sed -n 's/^\[  FAILED  \] \([A-Za-z0-9_/.]*\) (.*/\1/p' "$log" | paste -sd:)
    # Only a run that got to its end has told of every test; one that crashed or hung has not.
    if ! grep -q '^\[==========\] .* ran\.' "$log"; then
      grep -v '^wine: Read access denied' "$log" | tail -n 30 >&2
      crashed_at "$log" "build-win64/szlg/tests/${t%_tests}/$t.exe" >&2
      fail "$t under Wine (shard $shard) did not run to its end"
    fi
    if [ -n "$failed" ] && "${as_user[@]}" DISPLAY="${displays[$shard]}" wine "$work/bin/$t.exe" --gtest_brief=1 \
      -platform windows --gtest_filter="$failed" >"$log.again" 2>&1; then
      printf 'note: %s failed once under Wine; run again, alone, they passed\n' "${failed//:/ }"
      continue
    fi
    grep -v '^wine: ' "$log" >&2
    if [ -s "$log.again" ]; then
      printf '%s\n' "-- run again, alone:" >&2
      grep -v '^wine: ' "$log.again" >&2
    fi
    fail "$t under Wine (shard $shard)"
  done
  grep -h -E '^\[  (PASSED|SKIPPED) ' "$work/results/$t-"* | awk -v t="$t" \
    '{n[$2] += $4} END {printf "%s: %d passed, %d skipped\n", t, n["PASSED"], n["SKIPPED"]}'
done

# DISPLAY SIDE FOLDER COMMAND...: the editor (COMMAND, on DISPLAY) started with a database in a
# Polish folder on the command line, driven as a user would drive it: a click into the verse
# field, a new text with Polish letters pasted from the clipboard, a genre box, the next verse,
# another box, the save.
edit_in_window() {
  local display=$1 side=$2 folder=$3 window=
  shift 3
  printf '00|a|pierwszy\r\n00|b|drugi\r\n00|c|trzeci\r\n' >"$folder/baza.szlg"
  [ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$folder"
  "$@" >"$work/results/window-$side.log" 2>&1 &
  local pid=$!
  for _ in $(seq 300); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Szlagierownik DataBase Editor' 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no editor window ($side): $(cat "$work/results/window-$side.log")"
  sleep 1 # the file given on the command line is opened once the window is up
  printf 'nowy wers żółć' | DISPLAY=$display xclip -selection clipboard -loops 1 &
  DISPLAY=$display xdotool windowfocus --sync "$window" mousemove --window "$window" 244 119 click 1 \
    sleep 0.3 key ctrl+a BackSpace ctrl+v sleep 0.3 key --delay 200 alt+d alt+n alt+b
  DISPLAY=$display xdotool mousemove --window "$window" 20 20 sleep 0.3 # Wine paints after a pointer move
  DISPLAY=$display import -window root "$root/build-win64/window-$side.png"
  DISPLAY=$display xdotool key alt+z
  local saved=
  for _ in $(seq 100); do
    cmp -s "$folder/baza.szlg" <(printf '00|a|pierwszy\r\n00|b|drugi\r\n00|c|trzeci\r\n') || { saved=1 && break; }
    sleep 0.1
  done
  sleep 1
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$saved" ] || fail "the editor did not save ($side)"
}

step "the editor in a real window under Wine on Xvfb, against the Linux editor"
folder='Bazy żółć'
mkdir -p "$work/window/linux/$folder" "$work/window/windows/$folder"
edit_in_window "$display" linux "$work/window/linux/$folder" env DISPLAY="$display" \
  "$(dirname "$linux_szlg")/../app/szlg-editor" "$work/window/linux/$folder/baza.szlg"
edit_in_window "$display" windows "$work/window/windows/$folder" "${as_user[@]}" DISPLAY="$display" \
  wine "$work/bin/szlg-editor.exe" "Z:${work//\//\\}\\window\\windows\\$folder\\baza.szlg"
cmp "$work/window/linux/$folder/baza.szlg" "$work/window/windows/$folder/baza.szlg" ||
  fail "the Windows editor saved other bytes than the Linux editor"
grep -q "$(printf 'nowy wers \xbf\xf3\xb3\xe6')" "$work/window/windows/$folder/baza.szlg" ||
  fail "the pasted Polish letters are not in the saved file"
echo "the same file saved by both; screenshots before the save: build-win64/window-{linux,windows}.png"

# SHORTCUT: the Start-menu entry started as a click starts it, through the shell; the editor's
# window must come up. The entry takes its icon from the editor.
start_from_the_start_menu() {
  local window= flags
  flags=$(od -An -tu4 -j20 -N4 "$1")  # the shortcut's LinkFlags; 0x40: it names an icon
  ((flags & 0x40)) || fail "the Start-menu entry has no icon"
  "${as_user[@]}" DISPLAY="$display" wine start /unix "$1" </dev/null >/dev/null 2>&1 || fail "starting the Start-menu entry"
  for _ in $(seq 300); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Szlagierownik DataBase Editor' 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "the Start-menu entry started no editor window"
  DISPLAY=$display xdotool mousemove --window "$window" 20 20 sleep 0.5 # Wine paints after a pointer move
  DISPLAY=$display import -window root "$root/build-win64/start-menu.png"
  "${as_user[@]}" DISPLAY="$display" wine taskkill /im szlg-editor.exe >/dev/null 2>&1 || true
  for _ in $(seq 50); do pgrep -u "$("${as_user[@]}" id -u)" -f 'szlg-editor[.]exe' >/dev/null || break; sleep 0.1; done
  echo "the Start-menu entry started the editor; its window: build-win64/start-menu.png"
}

# The installer as a user's double click would run it, silently; then its uninstaller. What it
# installed is the zip's folder and its uninstaller; what the uninstaller leaves is what there was.
step "the installer, silently under Wine, and its uninstaller"
drive_c=$work/prefix/drive_c
files_of_prefix() {
  (cd "$drive_c" && find . -path ./users -prune -o -path ./windows -prune -o -print | sort)
}
registry_of() {
  "${as_user[@]}" wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'
}
# Every key and value of the machine's and the user's software and of the file types, but for
# Wine's own (its record of the Linux menu entries it made for Start-menu shortcuts) and the
# settings of Qt's file dialog, which the editor keeps for its user.
registry_of_prefix() {
  local key export=$work/home/registry.reg
  for key in 'HKEY_LOCAL_MACHINE\Software' 'HKEY_CURRENT_USER\Software' 'HKEY_CLASSES_ROOT'; do
    rm -f "$export"
    "${as_user[@]}" wine regedit /E "Z:${export//\//\\}" "$key" || fail "regedit /E $key"
    iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r' |
      awk '/^\[/ { skip = $0 ~ /^\[HKEY_CURRENT_USER\\Software\\(Wine|QtProject)[]\\]/ } !skip'
  done
}
files_of_prefix >"$work/results/prefix-before"
registry_of_prefix >"$work/results/registry-before"
cp "$installer" "$work/setup.exe"
[ "$(id -u)" -ne 0 ] || chown 65534:65534 "$work/setup.exe"
# The second run finds the first one's installation and, asked silently, removes it first.
for run in first second; do
  "${as_user[@]}" wine "$work/setup.exe" /S || fail "the installer ($run run)"
done
installed="$drive_c/Program Files/Szlagierownik"
[ -f "$installed/Uninstall.exe" ] || fail "nothing installed in C:\\Program Files\\Szlagierownik"
(cd "$installed" && find . -type f ! -name Uninstall.exe | sed 's|^\./||' | sort) >"$work/results/installed"
unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort >"$work/results/zipped"
diff "$work/results/zipped" "$work/results/installed" >&2 || fail "the installer installed other files than the zip holds"
while read -r f; do
  unzip -p "$zip" "$(basename "$zip" .zip)/$f" | cmp -s - "$installed/$f" || fail "installed $f differs from the zip's"
done <"$work/results/zipped"
type=$(registry_of 'HKCR\.szlg')
[ "$type" = Szlagierownik.Baza ] || fail ".szlg files are of type '$type'"
command=$(registry_of 'HKCR\Szlagierownik.Baza\shell\open\command')
[ "$command" = '"C:\Program Files\Szlagierownik\szlg-editor.exe" "%1"' ] || fail "a .szlg file opens with: $command"
shortcut=$(find "$drive_c" -path '*Start Menu*' -name 'Szlagierownik DataBase Editor.lnk' | head -1)
[ -n "$shortcut" ] || fail "no Start-menu entry"
echo "$(wc -l <"$work/results/installed") files as in the zip; .szlg opens with $command; Start menu: ${shortcut#"$drive_c"/}"
start_from_the_start_menu "$shortcut"
# A database opened as Explorer opens it, through its type, is the installed editor's to edit.
mkdir -p "$work/window/installed/$folder"
edit_in_window "$display" installed "$work/window/installed/$folder" "${as_user[@]}" DISPLAY="$display" \
  wine start /unix "$work/window/installed/$folder/baza.szlg"
cmp "$work/window/linux/$folder/baza.szlg" "$work/window/installed/$folder/baza.szlg" ||
  fail "the editor that the .szlg type opens saved other bytes"
"${as_user[@]}" DISPLAY="$display" wine taskkill /im szlg-editor.exe >/dev/null 2>&1 || true
for _ in $(seq 50); do pgrep -u "$("${as_user[@]}" id -u)" -f 'szlg-editor[.]exe' >/dev/null || break; sleep 0.1; done
echo "a .szlg file opened through its type was edited and saved by the installed editor"
"${as_user[@]}" wine "$installed/Uninstall.exe" /S || fail "the uninstaller"
for _ in $(seq 300); do [ -e "$installed" ] || break; sleep 0.1; done # it runs on from a copy of itself
[ ! -e "$installed" ] || fail "the uninstaller left $(cd "$installed" && find . -type f | head -3)"
for key in 'HKCR\.szlg' 'HKCR\Szlagierownik.Baza' 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Szlagierownik'; do
  ! "${as_user[@]}" wine reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left $key"
done
files_of_prefix >"$work/results/prefix-after"
diff "$work/results/prefix-before" "$work/results/prefix-after" >&2 || fail "the uninstaller left files behind"
registry_of_prefix >"$work/results/registry-after"
diff "$work/results/registry-before" "$work/results/registry-after" >&2 || fail "the uninstaller left the registry changed"
echo "uninstalled: no file, no key left, the registry as before"
