#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the suite built with
# AddressSanitizer and UBSan, a bounded run of the fuzz targets side by side, the Windows build
# under Wine, and the suite itself, last, so that its summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh build
bash tools/sanitize.sh
bash tools/fuzz.sh 60
bash tools/windows.sh build/cli/szlg
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"
