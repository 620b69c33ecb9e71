#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/.
#
#   bash scripts/fuzz.sh               replays every target over its committed
#                                      corpus fuzz/corpus/<name>/ once; fails
#                                      on any crash, leak, hang or undefined
#                                      behaviour (for CI)
#   bash scripts/fuzz.sh --minutes N   fuzzes each target for N minutes,
#                                      starting from a scratch copy of its
#                                      corpus in build-fuzz/corpus/<name>/
#
# A finding is written as build-fuzz/findings/<name>/crash-* (or leak-*,
# timeout-*); replay it with: build-fuzz/fuzz/fuzz_<name> <file>
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-fuzz

minutes=0
while (($#)); do
    case "$1" in
    --minutes)
        minutes=${2:?"fuzz: --minutes needs a number"}
        shift 2
        ;;
    *)
        echo "fuzz: unknown argument '$1' (usage: fuzz.sh [--minutes N])" >&2
        exit 2
        ;;
    esac
done
if ! [[ "$minutes" =~ ^[0-9]+$ ]]; then
    echo "fuzz: --minutes needs a whole number, not '$minutes'" >&2
    exit 2
fi

ZOL_WITH_FUZZ=1 bash scripts/deps.sh
bash scripts/build.sh "$BUILD_DIR" -DCMAKE_CXX_COMPILER=clang++ -DZOL_FUZZ=ON -DZOL_BUILD_TESTS=OFF

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0

if ((minutes == 0)); then
    ctest --test-dir "$BUILD_DIR/fuzz" --output-on-failure
    exit 0
fi

status=0
for corpus in fuzz/corpus/*/; do
    name=$(basename "$corpus")
    target="$BUILD_DIR/fuzz/fuzz_$name"
    scratch="$BUILD_DIR/corpus/$name"
    findings="$BUILD_DIR/findings/$name"
    mkdir -p "$scratch" "$findings"
    cp -n "$corpus"* "$scratch"/ 2>/dev/null || true
    dict=()
    if [[ -f "fuzz/$name.dict" ]]; then
        dict=(-dict="fuzz/$name.dict")
    fi
    echo "fuzz: $name for $minutes minute(s), corpus $scratch"
    # -timeout=1: an input that takes more than a second counts as a hang.
    if ! "$target" -max_total_time=$((minutes * 60)) -timeout=1 -print_final_stats=1 \
        "${dict[@]}" -artifact_prefix="$findings/" "$scratch"; then
        status=1
        echo "fuzz: $name found a fault; see $findings/" >&2
    fi
done
exit $status
