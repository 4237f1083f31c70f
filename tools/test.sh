#!/usr/bin/env bash
# Installs what is missing, checks the layout of the code, builds, and runs the whole test suite:
# the suite built with AddressSanitizer and UBSan, a bounded run of the fuzz targets side by side,
# the Debian package, the Windows build under Wine, and the suite itself, last, so that its
# summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
# The first run builds Qt for Windows, which takes longer than anything else here: it is built
# meanwhile, at the lowest priority, on what the Linux steps leave of the processor.
qt_log=$(mktemp)
# A process group of its own, which a failed step below ends with its compilers; in the same
# session, since the kernel shares the processor out between sessions before it heeds nice.
set -m
nice -n 19 bash tools/windows-qt.sh x86_64 </dev/null >/dev/null 2>"$qt_log" &
qt_build=$!
set +m
trap 'kill -- -"$qt_build" 2>/dev/null || true; rm -f "$qt_log"' EXIT
bash tools/format-check.sh
bash tools/build.sh
bash tools/sanitize.sh
bash tools/fuzz.sh 60
bash tools/package.sh build
wait "$qt_build" || { cat "$qt_log" >&2 && exit 1; }
cat "$qt_log"
bash tools/windows.sh build/cli/szlg
source tools/jobs.sh
ctest --preset default
