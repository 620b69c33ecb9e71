#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Only packages that are missing are installed; nothing else is touched.
set -euo pipefail
. "$(dirname "$0")/lib/apt.sh"

PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # the wheel tests turn the wheel as the system does (Qt's QPA interface)
    qt6-base-private-dev
    fontconfig fonts-dejavu-core
    # the package test: CPack's dependency list (dpkg-shlibdeps, file), the
    # AppStream check (appstreamcli), the menu entry's check
    # (desktop-file-validate) and the file type's: its XML against the
    # document type of shared-mime-info's own database (xmllint), built into
    # a scratch database (update-mime-database)
    dpkg-dev file appstream desktop-file-utils libxml2-utils shared-mime-info
    # the test through the accessibility bus: a virtual X server, a window
    # manager and xprop to see it up, the session bus (dbus-run-session is
    # in dbus-daemon, dbus-send in dbus-bin), the accessibility bus and its
    # registry (at-spi2-core) and the client that screen readers use
    # (python3-pyatspi, run by Debian's own python3). Qt's X11 platform
    # plugin and its accessibility bridge come with libqt6gui6, which
    # qt6-base-dev already brings.
    xvfb xauth openbox x11-utils x11-xserver-utils dbus-daemon dbus-bin at-spi2-core python3 python3-pyatspi
    # the walk with Orca, the screen reader (tests/a11y/orca-session.sh):
    # Orca, a speech server of its own with the espeak-ng voice (its sound
    # goes to ALSA's null device), gsettings to turn the screen reader on,
    # and xdotool for a user's X key presses
    orca speech-dispatcher speech-dispatcher-espeak-ng libglib2.0-bin gsettings-desktop-schemas xdotool
)
if [[ "${ZOL_WITH_FUZZ:-0}" == 1 ]]; then
    PACKAGES+=(clang libclang-rt-14-dev)
fi
if [[ "${ZOL_WITH_BENCH:-0}" == 1 ]]; then
    PACKAGES+=(valgrind)
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} == 0)); then
    echo "deps: every package is installed"
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    echo "deps: these packages are missing: ${missing[*]}" >&2
    echo "deps: run this script as root (or install them with apt-get) and try again" >&2
    exit 1
fi
if ! command -v apt-get >/dev/null; then
    echo "deps: apt-get not found; this script needs Debian 12 (or a derivative)" >&2
    exit 1
fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! apt_get update; then
    echo "deps: 'apt-get update' failed: check the network and the package sources" >&2
    exit 1
fi
if ! apt_get install -y --no-install-recommends "${missing[@]}"; then
    echo "deps: could not install: ${missing[*]}" >&2
    exit 1
fi
