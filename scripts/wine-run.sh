#!/usr/bin/env bash
# Runs a Windows program under Wine with the QT_* settings of this
# environment: the Windows build's CMAKE_CROSSCOMPILING_EMULATOR, so CTest
# runs the tests of build-win/ through it.
#
#   scripts/wine-run.sh program.exe [arguments...]
#
# Wine keeps the host's QT_* variables from Windows programs (they belong to
# the Linux Qt) and hands WINEQT_* on as QT_*, so every QT_* here is passed
# as WINEQT_*. The offscreen platform reads its fonts from QT_QPA_FONTDIR:
# DejaVu, the font of the Linux tests, unless one is set.
set -euo pipefail
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-/usr/share/fonts/truetype/dejavu}
# Qt Test writes its report to the debugger, not to stdout, when stderr has
# no console (as under Wine with its output in a pipe).
export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}
while IFS= read -r -d '' entry; do
    name=${entry%%=*}
    [[ "$name" == QT_* ]] && export "WINE$name=${entry#*=}"
done < <(env -0)
export WINEDEBUG=${WINEDEBUG:--all}
# The first window a Windows program makes (Qt makes one for its event loop,
# even in a test without widgets) starts Wine's desktop process when none is
# running, and that process inherits the program's standard error. Without a
# display it ends again soon after, but on a busy machine it has outlived
# the program by minutes: CTest, which waits until no one holds a test's
# output, then counted the test as hanging (tst_configtext, 300 s after all
# its functions passed). So the program writes into a file of its own, which
# is copied out once it has ended; whatever else holds that file keeps no
# one waiting.
output=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -f "$output"' EXIT
status=0
wine "$@" >"$output" 2>&1 || status=$?
cat "$output"
exit "$status"
