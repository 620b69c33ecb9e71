#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with CTest
# under Qt's offscreen platform (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600
