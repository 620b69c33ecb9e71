#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine in a scratch prefix
# (run on a virtual X server: see CMakeLists.txt):
#   - it installs silently, with the Start menu entry, the uninstaller and
#     the "Open with" registration for .cfg files, leaving the extension's
#     own default alone;
#   - zolcfg.exe lies beside the editor and, called by its full path from
#     another folder (it is not on PATH), checks a settings file;
#   - the installed program, started through the registered command, shows
#     its main window with a settings file, and a message for a file that is
#     not one (so the file given at start is really opened);
#   - the uninstaller removes the program, its menu entry and registration.
#
#   windows-installer.sh BUILD_DIR CPACK INSTALLER_NAME PROG_ID SETTINGS_FILE
set -euo pipefail
build=$1 cpack=$2 installer_name=$3 prog_id=$4 settings=$5
installer=$build/$installer_name

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The installer comes from scripts/windows.sh; made here when it is missing
# or older than one of the programs.
if [[ ! -f "$installer" || "$build/ZOLConfigurator.exe" -nt "$installer" ||
      "$build/zolcfg.exe" -nt "$installer" ]]; then
    (cd "$build" && "$cpack" -G NSIS >/dev/null) || fail "cpack could not make the installer"
fi

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
bash "$(dirname "$0")/../../scripts/wine-prefix.sh"

target='C:\Program Files\ZOL Configurator' # the installer's default
dir="$WINEPREFIX/drive_c/Program Files/ZOL Configurator"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ZOL Configurator"
# The registry as Wine keeps it on disk, written out once wineserver ends.
registry() {
    wineserver -w
    cat "$WINEPREFIX/system.reg"
}
registered() {
    wineserver -w
    grep -Fqi -- "$1" "$WINEPREFIX/system.reg"
}

wine "$installer" /S || fail "the installer ended with an error"
wineserver -w
[[ -f "$dir/ZOLConfigurator.exe" ]] || fail "no ZOLConfigurator.exe in $dir"
[[ -f "$dir/Uninstall.exe" ]] || fail "no uninstaller in $dir"
[[ -f "$dir/zolcfg.exe" ]] || fail "no zolcfg.exe in $dir"
[[ -f "$menu/ZOL Configurator.lnk" ]] || fail "no Start menu entry in $menu"
registered '[Software\\Classes\\.cfg\\OpenWithProgids]' || fail "no OpenWithProgids for .cfg"
registered "\"$prog_id\"=\"\"" || fail "$prog_id is not listed for .cfg"
registered "[Software\\\\Classes\\\\$prog_id\\\\shell\\\\open\\\\command]" ||
    fail "no open command for $prog_id"
# Taking over the extension would set the .cfg key's default value.
default=$(registry | awk '/^\[Software\\\\Classes\\\\.cfg\]/ { on = 1; next } /^\[/ { on = 0 } on && /^@=/')
[[ -z "$default" ]] || fail "the installer made itself the default program for .cfg ($default)"

# zolcfg by its full path, as a script on Windows calls it.
checked=$(cd "$scratch" && wine "$target\\zolcfg.exe" check "$(winepath -w "$settings")" 2>&1 | tr -d '\r') ||
    fail "the installed zolcfg.exe could not check $settings: $checked"
[[ "$checked" == *": ok" ]] || fail "the installed zolcfg.exe said: $checked"

# Finds a window of the given title within 60 seconds.
find_window() {
    local title=$1
    for _ in $(seq 120); do
        xdotool search --name "^$title\$" >/dev/null 2>&1 && return 0
        sleep 0.5
    done
    return 1
}
# Starts the installed program the way "Open with" does, with the file $1.
open_with() {
    wine "$target\\ZOLConfigurator.exe" "$(winepath -w "$1")" >"$scratch/program.log" 2>&1 &
}

open_with "$settings"
find_window "QELT ZOL Configurator" || fail "the installed program showed no main window"
sleep 2
xdotool search --name '^(Information|Error)$' >/dev/null 2>&1 &&
    fail "the settings file $settings gave a message"
wineserver -k
wineserver -w

printf 'This is not a settings file.\n' >"$scratch/notes.cfg"
open_with "$scratch/notes.cfg"
find_window "QELT ZOL Configurator" || fail "the installed program showed no main window"
find_window "Information" || fail "a file that is not a settings file gave no message"
wineserver -k
wineserver -w

# The uninstaller runs on from a copy of itself; waiting for Wine to end
# waits for that copy too.
wine "$target\\Uninstall.exe" /S || fail "the uninstaller ended with an error"
wineserver -w
[[ ! -e "$dir/ZOLConfigurator.exe" ]] || fail "the uninstaller left ZOLConfigurator.exe"
[[ ! -e "$dir/zolcfg.exe" ]] || fail "the uninstaller left zolcfg.exe"
[[ ! -e "$menu/ZOL Configurator.lnk" ]] || fail "the uninstaller left the Start menu entry"
registered "[Software\\\\Classes\\\\$prog_id]" && fail "the uninstaller left $prog_id"
registered "\"$prog_id\"=\"\"" && fail "the uninstaller left $prog_id under .cfg"
echo "PASS: installed, checked and opened a settings file, uninstalled ($installer_name)"
