#!/usr/bin/env bash
# Pictures of the Windows build as a user sees it: the .exe from
# scripts/windows.sh, started under Wine on a virtual X server, each page
# shown by a click on its tab, and the about window, saved to
# docs/screenshots/windows/. Wine draws the window frames itself there (no
# window manager runs), much as Windows does.
#
#   bash scripts/windows-screenshots.sh [program arguments...]
#
# Arguments go to the program, such as a settings file to show (in
# Windows' form, "Z:\work\show.cfg"); ZOL_SHOTS_DIR names another folder
# for the pictures. The prefix has Wine's own fonts (scripts/wine-prefix.sh),
# so the program draws with Qt's Windows font engine, as on Windows, and
# with Wine's stand-in for the dialog font, Tahoma.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$PWD/build-win/ZOLConfigurator.exe
out=${ZOL_SHOTS_DIR:-$PWD/docs/screenshots/windows}
if [[ ! -f "$exe" ]]; then
    echo "windows-screenshots: $exe is missing; run scripts/windows.sh first" >&2
    exit 1
fi
mkdir -p "$out"

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
cleanup() {
    wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

bash scripts/wine-prefix.sh
# Frames drawn by Wine, as on Windows, instead of none.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w

# The id of the window with the title $1, waiting for it up to 60 seconds.
window_id() {
    local id
    for _ in $(seq 120); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.5
    done
    echo "windows-screenshots: no window '$1'" >&2
    return 1
}
shoot() { # window id, file name
    sleep 1.5
    import -window "$1" "$out/$2.png"
    echo "windows-screenshots: $out/$2.png"
}

wine "$exe" "$@" >"$scratch/program.log" 2>&1 &
disown # ended by the clean-up, without a word from the shell
main=$(window_id "QELT ZOL Configurator")
# Left where Wine put it: Wine does not learn of a move made from outside
# a window it draws the frame of, and would take the clicks below as meant
# for the old place.
eval "$(xdotool getwindowgeometry --shell "$main")" # X Y WIDTH HEIGHT
shoot "$main" TabItemDIO

# The tabs' captions are white, the only white in the band below the top bar:
# their columns, grouped where more than 10 empty columns part them, give one
# centre per tab. The client area (660 x 560) sits inside the frame's borders,
# equal on the left, right and bottom.
border=$(((WIDTH - 660) / 2))
client_top=$((HEIGHT - 560 - border))
band_top=$((client_top + 50))
mapfile -t centres < <(
    convert "$out/TabItemDIO.png" -crop "660x30+$border+$band_top" +repage \
        -fill black -fuzz 8% +opaque white -fill white -opaque white \
        -scale "660x1!" -threshold 1% txt:- |
        awk -F'[,:]' -v x0="$border" 'NR > 1 && /#FFFFFF|white/ { print $1 + x0 }' |
        awk 'NR == 1 { start = $1; last = $1; next }
             $1 - last > 10 { print int((start + last) / 2); start = $1 }
             { last = $1 }
             END { if (NR) print int((start + last) / 2) }')
if ((${#centres[@]} != 6)); then
    echo "windows-screenshots: found ${#centres[@]} tabs instead of 6 (${centres[*]})" >&2
    exit 1
fi
pages=(TabItemDIO TabItemNetwork TabItemQScope TabItemSerial TabItemDSP TabItemMisc)
click_tab() {
    xdotool mousemove $((X + centres[$1])) $((Y + band_top + 12)) sleep 0.3 mousedown 1 \
        sleep 0.1 mouseup 1
}
for i in 1 2 3 4 5; do
    click_tab "$i"
    shoot "$main" "${pages[$i]}"
done
click_tab 0

# About: Tab reaches Open... first and About second.
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --window "$main" Tab Tab space
about=$(window_id "About")
shoot "$about" About
