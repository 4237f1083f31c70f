#!/usr/bin/env bash
# Installs what is missing, checks the layout of the code, builds, and runs the whole test suite:
# the suite built with AddressSanitizer and UBSan, a bounded run of the fuzz targets side by side,
# the Windows build under Wine, the Debian package, and the suite itself, last, so that its
# summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
bash tools/format-check.sh
bash tools/build.sh
bash tools/sanitize.sh
bash tools/fuzz.sh 60
bash tools/windows.sh build/cli/szlg
bash tools/package.sh build
source tools/jobs.sh
ctest --preset default
