#!/usr/bin/env bash
# Renders the six pages, the whole DSP panel and the about window from the
# real widgets to docs/screenshots/*.png (tools/RenderPictures.cpp). Run it
# when the look changes and commit the pictures with the change.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build
cmake --build build --target zol_render_pictures
mkdir -p docs/screenshots
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 build/tools/zol_render_pictures docs/screenshots
echo "screenshots: docs/screenshots/ is up to date"
