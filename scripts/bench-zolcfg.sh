#!/usr/bin/env bash
# Builds zolcfg and its benchmark (bench/ZolcfgBench.cpp) with Release flags
# into build-bench/ and prints its table: "zolcfg check" over many different
# settings files against "cat" of the same files, single commands against
# "true", and the instructions that check spends on each file (callgrind,
# which stay the same on a busy machine). The files are made in a temporary
# folder: on tmpfs (/dev/shm) when there is one, so that "set" does not wait
# for a disk.
#
#   bash scripts/bench-zolcfg.sh [--files N] [--runs N] [--starts N]
#
#   --files N    settings files to check (default 10000)
#   --runs N     runs of each command over all files (default 7)
#   --starts N   starts of each single command (default 201)
# Not part of the test command: the figures depend on the machine's load.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-bench

args=()
while (($#)); do
    case "$1" in
    --files | --runs | --starts)
        if ! [[ "${2:-}" =~ ^[0-9]+$ ]]; then
            echo "bench-zolcfg: $1 needs a whole number" >&2
            exit 2
        fi
        args+=("$1" "$2")
        shift 2
        ;;
    *)
        echo "bench-zolcfg: unknown argument '$1' (usage: bench-zolcfg.sh [--files N] [--runs N] [--starts N])" >&2
        exit 2
        ;;
    esac
done

ZOL_WITH_BENCH=1 bash scripts/deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOL_BUILD_BENCH=ON \
    -DZOL_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j2 --target zolcfg zol_bench_zolcfg >/dev/null

tmp=/tmp
if [[ -d /dev/shm && -w /dev/shm ]]; then
    tmp=/dev/shm
fi
files=$(mktemp -d "$tmp/zolcfg-bench.XXXXXX")
trap 'rm -rf "$files"' EXIT
zolcfg="$PWD/$BUILD_DIR/cli/zolcfg"
rows=$("$BUILD_DIR/bench/zol_bench_zolcfg" --zolcfg "$zolcfg" --dir "$files" "${args[@]}")

# The instructions of the check command itself (not the program's start),
# over the first thousand files (or all of them when there are fewer).
echo "zolcfg bench: instructions per file under callgrind" >&2
mapfile -t counted < <(cd "$files" && ls s00*.cfg)
per_file() {
    (cd "$files" && valgrind --tool=callgrind --callgrind-out-file=check.cg \
        --toggle-collect='zolcfg::(anonymous namespace)::check*' "$zolcfg" check "$@" "${counted[@]}" \
        >/dev/null 2>callgrind.log) || { cat "$files/callgrind.log" >&2; exit 1; }
    awk -v n="${#counted[@]}" '/^(summary|totals):/ { printf "%.0f k", $2 / n / 1000; exit }' "$files/check.cg"
}
check_ir=$(per_file)
notes_ir=$(per_file --notes)

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
cat <<TABLE

Machine: $(nproc) cores ($cpu), $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo) RAM,
$(. /etc/os-release && echo "$PRETTY_NAME"), load $(cut -d' ' -f1-3 /proc/loadavg), files on $tmp.

| Measure | Time, median | Rate | Processor time (user + system), rate | Against the floor |
|---|---|---|---|---|
$rows

Instructions of the check command per file (callgrind, ${#counted[@]} files, without the
program's start): \`check\` $check_ir, \`check --notes\` $notes_ir.
TABLE
