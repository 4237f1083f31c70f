#!/usr/bin/env bash
# Builds the whole suite a second time, with AddressSanitizer and UndefinedBehaviorSanitizer, into
# build-asan/ (or the folder given as $1) and runs it. Any sanitizer report fails the run.
# Further arguments go to CMake, e.g. -DSZLG_BUILD_GUI=OFF.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-asan}
shift || true

# Debug keeps the root project from switching on link-time optimisation; -O1 on top keeps the
# instrumented tests quick. The library assertions catch what ASan cannot see: an index past a
# container's size but still inside its allocation.
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
cxxflags="$sanitize -O1 -D_GLIBCXX_ASSERTIONS"

# The same options while building: test discovery runs every test executable already.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B "$dir" \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
  -DCMAKE_MODULE_LINKER_FLAGS="$sanitize" \
  -DSZLG_BUILD_BENCH=OFF \
  "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$(nproc)"
