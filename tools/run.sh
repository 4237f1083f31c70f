#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
# The editor and szlg alone (the tests and benchmarks need packages of their own), and a
# warning of this machine's compiler no reason to stop.
bash tools/build.sh default -DSZLG_BUILD_TESTS=OFF -DSZLG_BUILD_BENCH=OFF -DSZLG_WERROR=OFF
exec build/app/szlg-editor
