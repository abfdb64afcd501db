#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the fuzz targets for a
# bounded, seeded number of runs, the tests of work that yields under
# AddressSanitizer, then the test suite (its summary closes the output).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
if [ -x fuzz/run.sh ]; then fuzz/run.sh; fi
scripts/test-sanitized.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
