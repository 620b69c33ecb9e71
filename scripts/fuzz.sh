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
#   ... --minutes N --together         all targets at the same time (each in
#                                      its own process; output in
#                                      build-fuzz/findings/<name>.log)
#
# A finding is written as build-fuzz/findings/<name>/crash-* (or leak-*,
# timeout-*); replay it with: build-fuzz/fuzz/fuzz_<name> <file>
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-fuzz

minutes=0
together=0
while (($#)); do
    case "$1" in
    --minutes)
        minutes=${2:?"fuzz: --minutes needs a number"}
        shift 2
        ;;
    --together)
        together=1
        shift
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

# Fuzzes one target for the minutes asked; fails when it finds a fault.
fuzz_target() {
    local name=$1
    local target="$BUILD_DIR/fuzz/fuzz_$name"
    local scratch="$BUILD_DIR/corpus/$name"
    local findings="$BUILD_DIR/findings/$name"
    mkdir -p "$scratch" "$findings"
    cp -n "fuzz/corpus/$name/"* "$scratch"/ 2>/dev/null || true
    local dict=()
    if [[ -f "fuzz/$name.dict" ]]; then
        dict=(-dict="fuzz/$name.dict")
    fi
    echo "fuzz: $name for $minutes minute(s), corpus $scratch"
    # -timeout=10: an input that takes more than ten seconds counts as a
    # hang. Inputs take milliseconds; on a busy machine (or with the targets
    # run together) a process may still wait a second or more for a core.
    if ! "$target" -max_total_time=$((minutes * 60)) -timeout=10 -print_final_stats=1 \
        "${dict[@]}" -artifact_prefix="$findings/" "$scratch"; then
        echo "fuzz: $name found a fault; see $findings/" >&2
        return 1
    fi
}

status=0
names=()
for corpus in fuzz/corpus/*/; do
    names+=("$(basename "$corpus")")
done
if ((together)); then
    pids=()
    for name in "${names[@]}"; do
        mkdir -p "$BUILD_DIR/findings"
        fuzz_target "$name" >"$BUILD_DIR/findings/$name.log" 2>&1 &
        pids+=($!)
    done
    for i in "${!pids[@]}"; do
        wait "${pids[$i]}" || status=1
        echo "fuzz: ${names[$i]}: $(grep -E '^stat::number_of_executed_units' "$BUILD_DIR/findings/${names[$i]}.log" || echo 'no stats') (log: $BUILD_DIR/findings/${names[$i]}.log)"
    done
else
    for name in "${names[@]}"; do
        fuzz_target "$name" || status=1
    done
fi
exit $status
