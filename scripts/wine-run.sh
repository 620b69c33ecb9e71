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
exec wine "$@"
