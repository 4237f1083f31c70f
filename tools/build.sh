#!/usr/bin/env bash
# Configures and builds one preset of CMakePresets.json: $1, "default" (into build/) unless
# given. Further arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/jobs.sh
preset=${1:-default}
shift || true
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset"
