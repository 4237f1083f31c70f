#!/usr/bin/env bash
# Fails when a tracked C++ file is not laid out as .clang-format says, and names the lines.
# To format a file: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
clang-format --dry-run --Werror "${files[@]}"
