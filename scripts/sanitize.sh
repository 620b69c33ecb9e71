#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or the folder given as $1) and runs the whole test suite there
# under Qt's offscreen platform. Any memory error, leak of our own or
# undefined behaviour fails the test that meets it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build-asan}
bash scripts/deps.sh
bash scripts/build.sh "$BUILD_DIR" -DZOL_SANITIZE=ON -DZOL_BUILD_TESTS=ON
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0
ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 900
