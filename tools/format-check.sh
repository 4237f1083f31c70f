#!/usr/bin/env bash
# Fails when a tracked C++ file is not laid out as .clang-format says, and names the lines.
# Files named in tools/format-exempt.txt are left out: they were written before the format was
# set down. To format a file: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
exempt=tools/format-exempt.txt
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -vxF -f <(grep -v '^#' "$exempt" 2>/dev/null || true))
[ ${#files[@]} -eq 0 ] && exit 0
clang-format --dry-run --Werror "${files[@]}"
