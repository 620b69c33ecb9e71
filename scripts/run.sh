#!/usr/bin/env bash
# Installs what is missing, builds, and starts ZOL Configurator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "run: built build/app/ZOLConfigurator, but there is no display to show it on" >&2
    echo "run: start it from a desktop session (DISPLAY or WAYLAND_DISPLAY set)" >&2
    exit 1
fi
exec build/app/ZOLConfigurator
