#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
# The editor and szlg alone: the tests and benchmarks need packages of their own.
bash tools/build.sh default -DSZLG_BUILD_TESTS=OFF -DSZLG_BUILD_BENCH=OFF
exec build/app/szlg-editor
