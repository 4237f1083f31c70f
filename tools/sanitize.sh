#!/usr/bin/env bash
# Builds the whole suite a second time, with AddressSanitizer and UndefinedBehaviorSanitizer
# (the "asan" preset, into build-asan/), and runs it. Any sanitizer report fails the run.
# Arguments go to CMake's configure step, e.g. -DSZLG_BUILD_GUI=OFF.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh asan "$@"
source tools/jobs.sh
ctest --preset asan
