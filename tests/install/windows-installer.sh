#!/usr/bin/env bash
# The Windows installer and the portable zip as a user meets them, under Wine
# in a scratch prefix (run on a virtual X server: see CMakeLists.txt):
#   - the installer installs silently for all users (/ALLUSERS) or for the
#     current user (/CURRENTUSER), each into its own folder, Start menu and
#     registry root (HKLM, HKCU): the program, zolcfg.exe, the uninstaller,
#     the entry in installed programs and "Open with" for .cfg files, leaving
#     the extension's own default alone; with no switch, run by an
#     administrator (as Wine's user is), it installs for all users; /D=
#     gives the folder in either mode;
#   - zolcfg.exe lies beside the editor and, called by its full path from
#     another folder (it is not on PATH), writes the factory settings file
#     and checks it;
#   - the installed program, started as its registered "Open with" command
#     starts it, shows its main window with a settings file, and a message
#     for a file that is not one (so the file given at start is really
#     opened);
#   - with both installed, each uninstaller removes its own install and
#     leaves the other as it was;
#   - the portable zip holds the editor, zolcfg.exe and a README.txt with
#     Windows line ends; its zolcfg.exe runs from the folder it is unzipped
#     to.
#
#   windows-installer.sh BUILD_DIR CMAKE CPACK INSTALLER_NAME ZIP_NAME PROG_ID
set -euo pipefail
build=$1 cmake=$2 cpack=$3 installer_name=$4 zip_name=$5 prog_id=$6
installer=$build/$installer_name
zip=$build/$zip_name

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The installer and the zip come from scripts/windows.sh; the installer is
# made here when it is missing or older than one of the programs, the zip
# when the build says so.
if [[ ! -f "$installer" || "$build/ZOLConfigurator.exe" -nt "$installer" ||
      "$build/zolcfg.exe" -nt "$installer" ]]; then
    (cd "$build" && "$cpack" -G NSIS >/dev/null) || fail "cpack could not make the installer"
fi
"$cmake" --build "$build" --target portable_zip >/dev/null || fail "could not make $zip_name"

scratch=$(mktemp -d)
# winemenubuilder would copy the Start menu entries to this machine's menu.
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
bash "$(dirname "$0")/../../scripts/wine-prefix.sh"

# --- The registry -------------------------------------------------------------
# As Wine keeps it on disk: HKLM in system.reg, HKCU in user.reg, written
# out when wineserver ends (install and uninstall below wait for that).
# reg_lookup ROOT\KEY fails when there is no such key (a key is there when
# it or a key under it is written); reg_lookup ROOT\KEY NAME prints the data
# of the value NAME ("" for the key's default value) and fails when there is
# none.
reg_lookup() {
    local file
    case ${1%%\\*} in
        HKLM) file=$WINEPREFIX/system.reg ;;
        HKCU) file=$WINEPREFIX/user.reg ;;
    esac
    KEY=${1#*\\} NAME=${2-} WANT_VALUE=$(($# > 1)) awk '
        # Wine writes \\ for \ and \" for " in key names and strings.
        function unescape(s,   out, i, c) {
            out = ""
            for (i = 1; i <= length(s); i++) {
                c = substr(s, i, 1)
                if (c == "\\") c = substr(s, ++i, 1)
                out = out c
            }
            return out
        }
        BEGIN { key = tolower(ENVIRON["KEY"]); name = ENVIRON["NAME"]; want_value = ENVIRON["WANT_VALUE"] + 0 }
        /^\[/ {
            k = $0
            sub(/^\[/, "", k)
            sub(/\] [0-9]+$/, "", k)
            k = tolower(unescape(k))
            on = k == key
            if (!want_value && (on || index(k, key "\\") == 1)) { found = 1; exit }
            next
        }
        on {
            if (name == "" && substr($0, 1, 2) == "@=")
                data = substr($0, 3)
            else if (name != "" && index(tolower($0), tolower("\"" name "\"=")) == 1)
                data = substr($0, length(name) + 4)
            else
                next
            if (data ~ /^".*"$/) data = unescape(substr(data, 2, length(data) - 2))
            print data
            found = 1
            exit
        }
        END { exit !found }' "$file"
}
has_key() { reg_lookup "$1"; }
expect_value() { # KEY NAME DATA
    local data
    data=$(reg_lookup "$1" "$2") || fail "no value '$2' under $1"
    [[ "$data" == "$3" ]] || fail "$1 '$2' is '$data', not '$3'"
}
winvar() { wine cmd /c echo "%$1%" | tr -d '\r'; }

# --- The modes ----------------------------------------------------------------
# all: all users; user: the current user only; tools: the current user
# only, into a folder given with /D=. Their install switches, folder, Start
# menu folder and registry root; ufolder and umenu are the folders on this
# side.
declare -A switch folder menu root ufolder umenu
switch[all]=/ALLUSERS
switch[user]=/CURRENTUSER
switch[tools]='/CURRENTUSER /D=C:\Tools\ZOL'
folder[all]="$(winvar ProgramFiles)\\ZOL Configurator"
folder[user]="$(winvar LOCALAPPDATA)\\Programs\\ZOL Configurator"
folder[tools]='C:\Tools\ZOL'
menu[all]="$(winvar ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs\\ZOL Configurator"
menu[user]="$(winvar APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\ZOL Configurator"
menu[tools]=${menu[user]}
root[all]=HKLM
root[user]=HKCU
root[tools]=HKCU
for mode in all user tools; do
    ufolder[$mode]=$(winepath -u "${folder[$mode]}")
    umenu[$mode]=$(winepath -u "${menu[$mode]}")
done
classes=Software\\Classes
uninstall_key=Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZOL\ Configurator
settings_key=Software\\QELT\\ZOL\ Configurator

install() { # SWITCHES
    wine "$installer" /S "$@" || fail "the installer ($*) ended with an error"
    wineserver -w
}
# The uninstaller runs on from a copy of itself; waiting for Wine to end
# waits for that copy too.
uninstall() { # MODE
    wine "${folder[$1]}\\Uninstall.exe" /S || fail "the uninstaller of the $1 install ended with an error"
    wineserver -w
}

# Everything an install in MODE writes is in its place.
check_installed() {
    local mode=$1 r=${root[$1]} f=${folder[$1]} file
    local open="\"$f\\ZOLConfigurator.exe\" \"%1\""
    for file in ZOLConfigurator.exe zolcfg.exe Uninstall.exe; do
        [[ -f "${ufolder[$mode]}/$file" ]] || fail "$mode: no $file in ${folder[$mode]}"
    done
    for file in "ZOL Configurator.lnk" Uninstall.lnk; do
        [[ -f "${umenu[$mode]}/$file" ]] || fail "$mode: no Start menu entry $file in ${menu[$mode]}"
    done
    expect_value "$r\\$classes\\$prog_id\\shell\\open\\command" "" "$open"
    expect_value "$r\\$classes\\.cfg\\OpenWithProgids" "$prog_id" ""
    expect_value "$r\\$classes\\Applications\\ZOLConfigurator.exe\\shell\\open\\command" "" "$open"
    expect_value "$r\\$classes\\Applications\\ZOLConfigurator.exe\\SupportedTypes" .cfg ""
    expect_value "$r\\$uninstall_key" UninstallString "\"$f\\Uninstall.exe\""
    expect_value "$r\\$uninstall_key" DisplayName "ZOL Configurator"
    expect_value "$r\\$settings_key" "" "$f"
}
# Nothing of an install in MODE is left.
check_absent() {
    local mode=$1 r=${root[$1]} key
    [[ ! -e "${ufolder[$mode]}" ]] || fail "$mode: ${folder[$mode]} is there"
    [[ ! -e "${umenu[$mode]}" ]] || fail "$mode: the Start menu folder ${menu[$mode]} is there"
    for key in "$classes\\$prog_id" "$classes\\Applications\\ZOLConfigurator.exe" \
               "$uninstall_key" "Software\\QELT"; do
        has_key "$r\\$key" && fail "$mode: $r\\$key is there"
    done
    reg_lookup "$r\\$classes\\.cfg\\OpenWithProgids" "$prog_id" >/dev/null &&
        fail "$mode: $prog_id is listed for .cfg under $r"
    return 0
}
# zolcfg by its full path, as a script on Windows calls it: the factory
# settings file written (by the first install's) and checked.
settings=$scratch/stage-left.cfg
check_zolcfg() { # FOLDER (Windows)
    local checked
    if [[ ! -f "$settings" ]]; then
        (cd "$scratch" && wine "$1\\zolcfg.exe" defaults -o "$(winepath -w "$settings")") ||
            fail "$1\\zolcfg.exe could not write $settings"
    fi
    checked=$(cd "$scratch" && wine "$1\\zolcfg.exe" check "$(winepath -w "$settings")" 2>&1 | tr -d '\r') ||
        fail "$1\\zolcfg.exe could not check $settings: $checked"
    [[ "$checked" == *": ok" ]] || fail "$1\\zolcfg.exe said: $checked"
}

# What opens .cfg files for all users: it stays so.
wine reg add "HKLM\\$classes\\.cfg" /ve /d txtfile /f >/dev/null || fail "could not set up .cfg"

# --- Installing in each mode, side by side ------------------------------------
for mode in all user; do
    install ${switch[$mode]}
    check_installed "$mode"
    check_zolcfg "${folder[$mode]}"
done
check_installed all # as it was before the current user's install
expect_value "HKLM\\$classes\\.cfg" "" txtfile
reg_lookup "HKCU\\$classes\\.cfg" "" &&
    fail "the installer made itself the current user's default program for .cfg"

# --- The program, started as "Open with" does ---------------------------------
# Finds a window of the given title (a pattern of xdotool's) within 60
# seconds.
find_window() {
    local title=$1
    for _ in $(seq 120); do
        xdotool search --name "^$title\$" >/dev/null 2>&1 && return 0
        sleep 0.5
    done
    return 1
}
# Starts the current user's program with the file $1, as its registered
# command (checked above) does.
open_with() {
    wine "${folder[user]}\\ZOLConfigurator.exe" "$(winepath -w "$1")" >"$scratch/program.log" 2>&1 &
}

open_with "$settings"
# The title names the file the window holds.
find_window "stage-left.cfg - QELT ZOL Configurator" ||
    fail "the installed program showed no main window named after stage-left.cfg"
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

# --- Each uninstaller removes its own install, and only that ------------------
uninstall user
check_absent user
check_installed all
install ${switch[user]}
uninstall all
check_absent all
check_installed user
uninstall user
check_absent user
expect_value "HKLM\\$classes\\.cfg" "" txtfile
has_key "HKCU\\$classes\\.cfg" && fail "the uninstaller left HKCU\\$classes\\.cfg"

# --- With no switch, an administrator installs for all users ------------------
install
check_installed all
check_absent user
uninstall all
check_absent all

# --- A folder given with /D= is the one it installs to ------------------------
install ${switch[tools]}
check_installed tools
check_absent all
uninstall tools
check_absent tools

# --- The portable zip ---------------------------------------------------------
listed=$("$cmake" -E tar tf "$zip" | LC_ALL=C sort | tr '\n' ' ')
[[ "$listed" == "README.txt ZOLConfigurator.exe zolcfg.exe " ]] ||
    fail "$zip_name holds $listed, not README.txt, ZOLConfigurator.exe and zolcfg.exe"
portable=$scratch/prefix/drive_c/portable
mkdir -p "$portable"
(cd "$portable" && "$cmake" -E tar xf "$zip") || fail "could not unzip $zip_name"
readme=$portable/README.txt
[[ -s "$readme" && $(tail -c 1 "$readme" | od -An -tx1) == " 0a" ]] && ! grep -qv $'\r$' "$readme" ||
    fail "README.txt has lines that do not end in CRLF"
for said in ZOLConfigurator.exe zolcfg.exe registry; do
    grep -q "$said" "$readme" || fail "README.txt does not mention $said"
done
check_zolcfg 'C:\portable'
echo "PASS: installed for all users and for the current user, checked and opened a settings file, uninstalled each alone ($installer_name); $zip_name holds the programs and README.txt"
