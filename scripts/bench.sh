#!/usr/bin/env bash
# Builds the benchmarks of bench/ with Release flags into build-bench/ and
# prints their table: start-up against a bare Qt window, peak memory, the
# first switch to the DSP page, the Open and Save commands (time and
# instructions under callgrind), and reading and writing a settings file
# without the window against reading its bytes (QBENCHMARK rows, timed and
# under callgrind).
#
#   bash scripts/bench.sh [--runs N] [--xvfb]
#
#   --runs N   starts of each window (default 15; at least 10 is sensible)
#   --xvfb     runs on a virtual X server (xvfb-run, installed when missing)
#              instead of Qt's offscreen platform
# Not part of the test command: the figures depend on the machine's load.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-bench

runs=15
xvfb=0
while (($#)); do
    case "$1" in
    --runs)
        runs=${2:?"bench: --runs needs a number"}
        shift 2
        ;;
    --xvfb)
        xvfb=1
        shift
        ;;
    *)
        echo "bench: unknown argument '$1' (usage: bench.sh [--runs N] [--xvfb])" >&2
        exit 2
        ;;
    esac
done
if ! [[ "$runs" =~ ^[0-9]+$ ]] || ((runs < 1)); then
    echo "bench: --runs needs a whole number of at least 1, not '$runs'" >&2
    exit 2
fi

ZOL_WITH_BENCH=1 bash scripts/deps.sh
bash scripts/build.sh "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DZOL_BUILD_BENCH=ON \
    -DZOL_BUILD_TESTS=OFF >/dev/null
bin="$PWD/$BUILD_DIR/bench"
# The callgrind profiles stay here for a look with callgrind_annotate.
work="$PWD/$BUILD_DIR/bench-results"
rm -rf "$work"
mkdir -p "$work"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

if ((xvfb)); then
    platform="xcb on Xvfb"
    run=(xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb)
else
    platform="offscreen"
    run=(env QT_QPA_PLATFORM=offscreen)
fi

# Runs a command on the chosen platform under callgrind into the profile $1
# (more options of callgrind may come before the command) and prints the
# instructions it collected.
callgrind_count() {
    local out=$1
    shift
    "${run[@]}" valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>"$out.log" ||
        { cat "$out.log" >&2; exit 1; }
    awk '/^(summary|totals):/ { print $2; exit }' "$out"
}
millions() { awk -v n="$1" -v d="${2:-1}" 'BEGIN { printf "%.2f M", n / d / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }

echo "bench: start-up, $runs starts of each window ($platform)" >&2
startup=$("${run[@]}" "$bin/zol_bench_startup" --runs "$runs" --probe "$bin/zol_startup_probe" \
    --log "$work/probe.log")

echo "bench: start-up instructions under callgrind" >&2
app_ir=$(callgrind_count "$work/startup-app.cg" "$bin/zol_startup_probe" app)
bare_ir=$(callgrind_count "$work/startup-bare.cg" "$bin/zol_startup_probe" bare)

echo "bench: Open and Save, timed" >&2
disk=$(TMPDIR=${TMPDIR:-/tmp} "${run[@]}" "$bin/zol_bench_commands" 2>"$work/commands.log")
shm=""
if [[ -d /dev/shm && -w /dev/shm ]]; then
    shm=$(TMPDIR=/dev/shm "${run[@]}" "$bin/zol_bench_commands" 2>>"$work/commands.log")
fi

echo "bench: Open and Save instructions under callgrind" >&2
count_runs=20
count_command() {
    callgrind_count "$work/$1.cg" --collect-atstart=no --toggle-collect=zol_bench_counted_command \
        "$bin/zol_bench_commands" --count "$1" --runs "$count_runs"
}
open_ir=$(count_command open)
save_ir=$(count_command save)

echo "bench: a settings file without the window, timed and under callgrind" >&2
settings_median=9
# QBENCHMARK's CSV rows: "function","tag","metric",per iteration,total,iterations.
settings_bench() {
    (cd "$work" && "$bin/zol_bench_settings" -csv "$@" 2>>"$work/settings.log") ||
        { cat "$work/settings.log" >&2; exit 1; }
}
settings_time=$(TMPDIR=${TMPDIR:-/tmp} settings_bench -median "$settings_median")
settings_shm=""
if [[ -d /dev/shm && -w /dev/shm ]]; then
    settings_shm=$(TMPDIR=/dev/shm settings_bench -median "$settings_median" writeFile)
fi
settings_ir=$(settings_bench -callgrind)
# The per-iteration value of a function's row in CSV rows $1.
settings_value() { awk -F, -v f="\"$2\"" '$1 == f { print $4; exit }' <<<"$1"; }
# A time in microseconds from QBENCHMARK's milliseconds or nanoseconds.
micro() {
    awk -v row="$(awk -F, -v f="\"$2\"" '$1 == f { print $3 "," $4; exit }' <<<"$1")" 'BEGIN {
        split(row, p, ","); v = p[2]
        if (p[1] ~ /Nanoseconds/) v /= 1000; else if (p[1] ~ /Milliseconds/) v *= 1000
        if (v >= 1000) printf("%.2f ms", v / 1000); else printf(v < 100 ? "%.1f µs" : "%.0f µs", v) }'
}
thousands() {
    awk -v n="$1" 'BEGIN { if (n >= 1e6) printf("%.2f M", n / 1e6); else printf(n < 1e5 ? "%.1f k" : "%.0f k", n / 1e3) }'
}
settings_row() {
    echo "| $1 | $(micro "$settings_time" "$2") | $(thousands "$(settings_value "$settings_ir" "$2")") |"
}

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
cat <<TABLE

Machine: $(nproc) cores ($cpu), $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo) RAM,
$(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6), platform $platform.

| Measure | Ratio (goal) | Program | Bare window, six empty tabs |
|---|---|---|---|
$(echo "$startup" | sed -n 1,2p)
| Start-up instructions to the first frame (callgrind) | $(ratio "$app_ir" "$bare_ir") | $(millions "$app_ir") | $(millions "$bare_ir") |

| Measure | Time | Instructions per command (callgrind) |
|---|---|---|
$(echo "$startup" | sed -n 3p | awk -F'|' '{ printf "|%s|%s| |\n", $2, $4 }')
$(echo "$disk" | sed -n 1p | sed 's/ |$//') | $(millions "$open_ir" "$count_runs") |
$(echo "$disk" | sed -n 2p | sed 's/ |$//') | $(millions "$save_ir" "$count_runs") |
$(if [[ -n "$shm" ]]; then echo "$shm" | sed -n 2p | sed 's/^| Save/| Save on tmpfs (no disk wait)/; s/ |$/ | |/'; fi)

| Without the window (5 KB default file) | Time, median of $settings_median | Instructions (callgrind) |
|---|---|---|
$(settings_row "Read the file's bytes with QFile (the floor, page cache)" readBytes)
$(settings_row "Read the file into settings (readConfigText, readSettings)" readFile)
$(settings_row "Of that, reading the text into settings (readSettings)" readText)
$(settings_row "Check and write settings to a file (checkSave, writeSettings, writeConfigText)" writeFile)
$(settings_row "Of that, checking and building the text (checkSave, writeSettings)" writeText)
$(if [[ -n "$settings_shm" ]]; then echo "| The same write on tmpfs (no disk wait) | $(micro "$settings_shm" writeFile) | |"; fi)
TABLE
