#!/usr/bin/env bash
# Runs the editor on a virtual X server with a window manager and the
# accessibility bus, and walks it with the screen readers' client library.
#
#   bus-walk.sh EDITOR CLIENT [CLIENT ARGS...]
#
# The editor runs in the walk's scratch folder (the client's --work), where
# its file dialogs first open.
#
# Everything runs inside its own session bus (dbus-run-session), in a process
# group of its own: the X server, the accessibility bus, the window manager,
# the editor and the client. Every one of them is ended when the walk ends,
# however it ends. If the X server or a bus cannot be had, the walk fails and
# says which.
set -uo pipefail

fail() {
    echo "bus-walk: FAIL: $*" >&2
    exit 1
}

# Seconds to wait for each part to come up, and for the whole walk.
START_WAIT=${ZOL_BUS_START_WAIT:-30}
WALK_WAIT=${ZOL_BUS_WALK_WAIT:-300}

if [[ "${1:-}" != --inside ]]; then
    (($# >= 2)) || fail "usage: bus-walk.sh EDITOR CLIENT [CLIENT ARGS...]"
    [[ -x "$1" ]] || fail "the editor '$1' is not an executable file (build it first)"
    [[ -r "$2" ]] || fail "the client script '$2' cannot be read"
    for tool in Xvfb openbox dbus-run-session dbus-send xprop; do
        command -v "$tool" >/dev/null ||
            fail "'$tool' is not installed (bash scripts/deps.sh installs what this test needs)"
    done
    # Debian's own Python: another python3 on the PATH may lack the client.
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        fail "Debian's /usr/bin/python3 cannot import pyatspi (install python3-pyatspi: bash scripts/deps.sh)"

    work=$(mktemp -d "${TMPDIR:-/tmp}/zol-bus-walk.XXXXXX") || fail "no scratch folder"
    group=
    # Ends the process group that holds everything the walk started: first
    # politely, then for good once a few seconds have passed.
    finish() {
        local rc=$?
        trap - EXIT INT TERM
        if [[ -n "$group" ]] && kill -0 -- "-$group" 2>/dev/null; then
            kill -TERM -- "-$group" 2>/dev/null
            for _ in $(seq 50); do
                kill -0 -- "-$group" 2>/dev/null || break
                sleep 0.1
            done
            if kill -0 -- "-$group" 2>/dev/null; then
                echo "bus-walk: processes of the walk still ran after 5 s; killing them" >&2
                kill -KILL -- "-$group" 2>/dev/null
            fi
        fi
        rm -rf "$work"
        exit "$rc"
    }
    trap finish EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM

    # A new session (and so a new process group) that finish() can end whole
    # without touching the caller's group (CTest's).
    editor=$(realpath -- "$1")
    shift
    setsid --wait bash "$0" --inside "$work" "$editor" "$@" &
    inner=$!
    group=$inner
    rc=0
    wait "$inner" || rc=$?
    if ((rc != 0)) && [[ ! -e "$work/session-up" ]]; then
        echo "bus-walk: FAIL: dbus-run-session could not start a session bus (exit status $rc)" >&2
        [[ -s "$work/session-bus.log" ]] && sed 's/^/    /' "$work/session-bus.log" | tail -n 20 >&2
    fi
    exit "$rc"
fi

# Inside the new session.
shift
work=$1
shift
if [[ "${ZOL_BUS_SESSION:-}" != "$work" ]]; then
    export ZOL_BUS_SESSION=$work
    # The session bus logs to its own file; the walk keeps this standard
    # error (as descriptor 3).
    exec 3>&2
    exec dbus-run-session -- bash "$0" --inside "$work" "$@" 2>"$work/session-bus.log"
fi
exec 2>&3 3>&-
[[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] || fail "dbus-run-session started no session bus"
touch "$work/session-up"

editor=$1
client=$2
shift 2

pids=()
# Ends, by their ids and in reverse order, the programs started here.
stop_started() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill -TERM "$pid" 2>/dev/null || continue
        for _ in $(seq 30); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
trap stop_started EXIT

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds; false once
# SECONDS have passed without.
wait_for() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Whether a program started here still runs (a program that ended stays a
# zombie, which kill -0 still finds, until it is waited for).
running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}

show_log() {
    [[ -s "$1" ]] && sed 's/^/    /' "$1" | tail -n 20 >&2
}

export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Qt's own file dialog, whatever desktop the caller runs.
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE DESKTOP_SESSION XDG_CURRENT_DESKTOP

# The X server picks a free display and writes its number when it is ready.
# ZOL_BUS_SCREEN names another screen size (WIDTHxHEIGHTxDEPTH).
Xvfb -displayfd 3 -screen 0 "${ZOL_BUS_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
xvfb=$!
display_ready() { grep -q '^[0-9][0-9]*$' "$work/display" && kill -0 "$xvfb"; }
if ! wait_for "$START_WAIT" display_ready; then
    echo "bus-walk: FAIL: the virtual X server (Xvfb) did not start within ${START_WAIT} s" >&2
    show_log "$work/xvfb.log"
    exit 1
fi
export DISPLAY=:$(cat "$work/display")
echo "bus-walk: X server on $DISPLAY"

launcher=
for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/x86_64-linux-gnu/at-spi2-core; do
    [[ -x "$dir/at-spi-bus-launcher" ]] && launcher=$dir/at-spi-bus-launcher && break
done
[[ -n "$launcher" ]] || fail "at-spi-bus-launcher not found (install at-spi2-core: bash scripts/deps.sh)"
# The session bus starts what it activates with its own environment, which
# has no display: an accessibility bus it activated (at-spi's service file
# names the launcher) would start a registry that cannot reach the X server,
# and every key a client asks the registry to press would be lost. So the
# session bus is given the display, and the wait below asks whether the name
# is owned, which activates nothing, rather than calling the bus (which, asked
# before this launcher has taken its name, would activate a second one).
dbus-update-activation-environment DISPLAY ||
    fail "the session bus did not take the display (dbus-update-activation-environment)"
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
launcher_pid=$!
bus_ready() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true' &&
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress | grep -q 'string "unix:'
}
if ! wait_for "$START_WAIT" bus_ready; then
    echo "bus-walk: FAIL: the accessibility bus (at-spi-bus-launcher) did not start within ${START_WAIT} s" >&2
    show_log "$work/at-spi.log"
    exit 1
fi
# The name must be this launcher's (it ends at once when another has it).
running "$launcher_pid" ||
    fail "the accessibility bus belongs to another launcher than the one started here"
echo "bus-walk: accessibility bus up"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
if ! wait_for "$START_WAIT" wm_ready; then
    echo "bus-walk: FAIL: the window manager (openbox) did not start within ${START_WAIT} s" >&2
    show_log "$work/openbox.log"
    exit 1
fi
echo "bus-walk: window manager up"

(cd "$work" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 \
    exec "$editor" >"$work/editor.log" 2>&1) &
pids+=($!)
editor_pid=$!
echo "bus-walk: editor started (process $editor_pid)"

rc=0
timeout --foreground --kill-after=5 "$WALK_WAIT" \
    /usr/bin/python3 "$client" --pid "$editor_pid" --work "$work" "$@" || rc=$?
if ((rc == 124)); then
    echo "bus-walk: FAIL: the walk did not end within ${WALK_WAIT} s" >&2
fi
if ! running "$editor_pid"; then
    status=0
    wait "$editor_pid" || status=$?
    # A client that closes the editor says so with this file; the editor
    # must then have ended well.
    if [[ ! -e "$work/editor-closed" ]] || ((status != 0)); then
        echo "bus-walk: FAIL: the editor ended during the walk (exit status $status); its output:" >&2
        show_log "$work/editor.log" || echo "    (nothing)" >&2
        rc=1
    fi
elif ((rc != 0)) && [[ -s "$work/editor.log" ]]; then
    echo "bus-walk: the editor's output:" >&2
    show_log "$work/editor.log" || echo "    (nothing)" >&2
fi
exit "$rc"
