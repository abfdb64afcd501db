#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the fuzz targets for a
# bounded, seeded number of runs, then the test suite (its summary closes the output).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
if [ -x fuzz/run.sh ]; then fuzz/run.sh; fi
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
