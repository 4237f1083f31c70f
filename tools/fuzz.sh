#!/usr/bin/env bash
# Builds a fuzz target with clang into build-fuzz/ and runs it for a bounded time: $1 seconds
# (default 60), from a scratch copy of its seeds so that they stay as committed. Any finding
# fails the run; its input is left in build-fuzz/findings/. Further arguments go to libFuzzer,
# e.g. -fork=8 for eight processes.
# SZLG_FUZZ_TARGET chooses the target: load (the default; the loader, seeds fuzz/corpus/) or
# import (szlg import, seeds fuzz/import-corpus/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
dir=build-fuzz
target=${SZLG_FUZZ_TARGET:-load}
case "$target" in
  load) seeds=fuzz/corpus ;;
  import) seeds=fuzz/import-corpus ;;
  *) echo "fuzz.sh: unknown target '$target' (load or import)" >&2; exit 2 ;;
esac

cmake -S . -B "$dir" \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSZLG_BUILD_FUZZ=ON -DSZLG_BUILD_GUI=OFF -DSZLG_BUILD_TESTS=OFF -DSZLG_BUILD_BENCH=OFF \
  >/dev/null
cmake --build "$dir" --target "szlg-fuzz-$target" -j"$(nproc)"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$seeds"/* "$corpus"/
mkdir -p "$dir/findings"

export UBSAN_OPTIONS="print_stacktrace=1"
"$dir/fuzz/szlg-fuzz-$target" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$dir/findings/$target-" -print_final_stats=1 \
  "$@" "$corpus"
