#!/usr/bin/env bash
# Uses the editor by keyboard with Orca, the screen reader, listening: the
# editor runs on a virtual X server with the accessibility bus (bus-walk.sh),
# Orca speaks through a speech server of its own into a null sound device,
# and the steps of a keys file are pressed and typed as a user does, with
# real X key events. For each key it prints what Orca said (the "SPEECH
# OUTPUT" lines of Orca's debug log) and checks it.
#
#   orca-session.sh EDITOR KEYS-FILE [--input FILE] [--expected FILE]
#                   [--log FILE] [--keep-going]
#
# The keys file: one step a line; a line starting with '#' is a comment.
#   key NAME...        presses each key (xdotool names: Tab, ctrl+Home, space)
#   type TEXT          types TEXT
#   expect TEXT        what Orca said after the last key holds TEXT (the walk
#                      waits for it)
#   reject TEXT        ... and does not hold TEXT
#   say TEXT           prints TEXT (a heading in the output)
#   closed             the editor has ended (after the keys that close it)
# The editor runs in a scratch folder, where its file dialogs first open.
# In a step, {input} is the name of a copy of the --input file there, {cut}
# the name of a copy of its first 170 lines, and {saved} the name of a file
# there that the steps save; after the last step the saved file must hold the
# bytes of the --expected file.
#
# The session fails when a check fails (at the end, with --keep-going).
# Needs the packages that bash scripts/deps.sh installs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
(($# >= 2)) || {
    echo "usage: orca-session.sh EDITOR KEYS-FILE [--input FILE] [--expected FILE] [--log FILE] [--keep-going]" >&2
    exit 2
}
editor=$1
keys=$2
shift 2
for tool in orca speech-dispatcher xdotool gsettings; do
    command -v "$tool" >/dev/null || {
        echo "orca-session: '$tool' is not installed (bash scripts/deps.sh installs it)" >&2
        exit 1
    }
done
# Orca is given time to speak after every key: the walk takes minutes.
export ZOL_BUS_WALK_WAIT=${ZOL_BUS_WALK_WAIT:-780}
exec bash "$here/bus-walk.sh" "$editor" "$here/orca_walk.py" --keys "$keys" "$@"
