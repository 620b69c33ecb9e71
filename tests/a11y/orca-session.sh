#!/usr/bin/env bash
# Listens to the editor with Orca, the screen reader: the editor runs on a
# virtual X server with the accessibility bus (bus-walk.sh), Orca speaks
# through a speech server of its own into a null sound device, and a keys
# file is pressed as a user presses keys. For each key it prints what Orca
# said (the "SPEECH OUTPUT" lines of Orca's debug log).
#
#   orca-session.sh EDITOR KEYS-FILE [--log FILE] [--keep-going]
#
# The keys file: one step a line, '#' starts a comment.
#   key NAME...        presses each key (xdotool names: Tab, ctrl+Home, space)
#   expect TEXT        what Orca said since the last key holds TEXT
#   reject TEXT        ... and does not hold TEXT
#   say TEXT           prints TEXT (a heading in the output)
# The session fails when an expect or reject fails (at the end, with
# --keep-going). Needs: bash scripts/deps.sh with ZOL_WITH_ORCA=1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
(($# >= 2)) || { echo "usage: orca-session.sh EDITOR KEYS-FILE [--log FILE] [--keep-going]" >&2; exit 2; }
editor=$1
keys=$2
shift 2
for tool in orca speech-dispatcher xdotool gsettings; do
    command -v "$tool" >/dev/null || {
        echo "orca-session: '$tool' is not installed (ZOL_WITH_ORCA=1 bash scripts/deps.sh)" >&2
        exit 1
    }
done
exec bash "$here/bus-walk.sh" "$editor" "$here/orca_walk.py" --keys "$keys" "$@"
