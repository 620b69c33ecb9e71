#!/usr/bin/env bash
# Records the golden outputs again from the program of the build in build/
# (or the folder given): the window's and the model's messages and saved
# files in tests/golden/expected/ (tst_golden) and zolcfg's outputs in
# tests/golden/zolcfg/ (tst_zolcfg_golden). Run it after a change of
# behaviour that is meant, then review `git diff tests/golden/` before
# committing; tst_golden_model must then pass as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target tst_golden tst_golden_model tst_zolcfg_golden zolcfg
# Every output is written again; one of a case that is gone goes.
rm -f tests/golden/expected/*.txt
ZOL_UPDATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen "$build/tests/golden/tst_golden" -silent
ZOL_UPDATE_GOLDEN=1 "$build/tests/cli/tst_zolcfg_golden" -silent
QT_QPA_PLATFORM=offscreen "$build/tests/golden/tst_golden_model" -silent
git status --short -- tests/golden/
echo "record-golden: recorded; review git diff tests/golden/"
