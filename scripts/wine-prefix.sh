#!/usr/bin/env bash
# Makes the Wine prefix $WINEPREFIX ready for the Windows build: created
# once (Wine asks for nothing while it is made: no Mono, no Gecko), and
# with Wine's own fonts in C:\windows\Fonts.
#
#   WINEPREFIX=<folder> bash scripts/wine-prefix.sh
#
# Debian 12's Wine 8.0 looks for its own fonts (package fonts-wine, in
# /usr/share/wine/fonts) under "<data folder>\../fonts\", a path that does
# not resolve, so a new prefix has none of them: no Tahoma, which stands in
# for Windows' dialog font "MS Shell Dlg". Qt then finds no face for the
# system's message font and falls back to the first family it knows,
# "DejaVu Math TeX Gyre", a math font whose line is 46 pixels high at 8.25
# points: the values of text fields and spin boxes end up outside the
# fields, while labels still show. Windows itself always has its message
# font (Segoe UI), so this is Wine's alone; the fonts copied here are
# those Wine means to have.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX names the prefix}"
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
WINE_FONTS=${ZOL_WINE_FONTS:-/usr/share/wine/fonts}

if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    wineboot --init >/dev/null 2>&1
    wineserver -w
fi
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
shopt -s nullglob
wine_fonts=("$WINE_FONTS"/*.ttf)
if ((${#wine_fonts[@]} == 0)); then
    echo "wine-prefix: no fonts in $WINE_FONTS (package fonts-wine)" >&2
    exit 1
fi
cp -u "${wine_fonts[@]}" "$fonts/"
