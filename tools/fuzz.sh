#!/usr/bin/env bash
# Builds the loader's fuzz target with clang into build-fuzz/ and runs it for a bounded time:
# $1 seconds (default 60), from a scratch copy of fuzz/corpus/ so that the seeds stay as
# committed. Any finding fails the run; its input is left in build-fuzz/findings/.
# Further arguments go to libFuzzer, e.g. -fork=8 for eight processes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
dir=build-fuzz

bash tools/build.sh fuzz

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/* "$corpus"/
mkdir -p "$dir/findings"

export UBSAN_OPTIONS="print_stacktrace=1"
"$dir/fuzz/szlg-fuzz-load" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$dir/findings/" -print_final_stats=1 \
  "$@" "$corpus"
