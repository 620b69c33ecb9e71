#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with CTest
# under Qt's offscreen platform (no display needed): first every fuzz target
# over its committed corpus, then the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), then the suite in the normal
# build (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build
bash scripts/fuzz.sh
bash scripts/sanitize.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600
