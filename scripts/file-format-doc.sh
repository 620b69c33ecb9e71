#!/usr/bin/env bash
# Rewrites the line table of docs/file-format.md from the program's key table
# and its freshly created window (tools/FileFormatDoc.cpp). Run it after a
# key, a range, a list or a factory default changes; the test
# file_format_doc fails until the document is regenerated and committed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build
cmake --build build --target zol_fileformat_doc
build/tools/zol_fileformat_doc docs/file-format.md
echo "file-format-doc: docs/file-format.md is up to date"
