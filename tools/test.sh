#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the tests, the same tests
# built with AddressSanitizer and UBSan, and a bounded run of the loader fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"
bash tools/sanitize.sh
bash tools/fuzz.sh 60
