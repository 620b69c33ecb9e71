#!/usr/bin/env bash
# Cross-builds ZOL Configurator for 64-bit Windows on Debian 12 and checks it
# under Wine:
#   1. installs the Debian packages it needs (and, only when Qt has to be
#      built, a deb-src entry so that `apt-get source qt6-base` works);
#   2. builds a static, minimal Qt for x86_64-w64-mingw32 from Debian's own
#      qt6-base source, once, into a cache folder outside the repository
#      (reused while Qt's version and the options below stay the same);
#   3. cross-builds the editor, zolcfg (the command-line program) and their
#      tests into build-win/;
#   4. runs the tests under Wine on Qt's offscreen platform;
#   5. makes the NSIS installer and the portable zip, and runs the test that
#      installs the one in both its modes and unzips the other.
#
#   bash scripts/windows.sh
#
# The cache lives in /var/cache/zol-configurator (or, without root, in
# ~/.cache/zol-configurator); ZOL_WIN_CACHE names another folder.
# Not part of scripts/test.sh: the first run builds Qt (over an hour on 2
# shared cores).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
. scripts/lib/apt.sh
BUILD_DIR=build-win
TRIPLET=x86_64-w64-mingw32
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
started=$SECONDS
# Compile jobs (Ninja would run one more than the cores); ZOL_JOBS changes it.
JOBS=${ZOL_JOBS:-2}

say() { echo "windows: $*" >&2; }
elapsed() { printf '%dm%02ds' $(((SECONDS - $1) / 60)) $(((SECONDS - $1) % 60)); }

# --- 1. Debian packages ------------------------------------------------------
PACKAGES=(
    cmake ninja-build perl qt6-base-dev qt6-base-dev-tools libgl-dev
    g++-mingw-w64-x86-64-posix dpkg-dev
    wine wine64 fonts-wine nsis
    xvfb xauth xdotool x11-apps imagemagick
    fontconfig fonts-dejavu-core
)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    if [[ $(id -u) -ne 0 ]]; then
        say "these packages are missing: ${missing[*]}; run this script as root" && exit 1
    fi
    say "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt_get update
    apt_get install -y --no-install-recommends "${missing[@]}"
fi

# --- 2. Qt for Windows, built once -------------------------------------------
# The Qt source is Debian's, of the same version as the native Qt whose moc,
# rcc and uic the cross build runs (QT_HOST_PATH).
QT_DEB_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev)
QT_VERSION=${QT_DEB_VERSION%%+*}
# Static and minimal: Core, Gui, Widgets, Test, the Windows platform plugin
# and style, and the offscreen plugin that the tests use.
QT_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # modules and libraries the program does not use
    -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_zstd=OFF
    # Debian's source drops the Wintab headers that tablet input includes.
    -DFEATURE_tabletevent=OFF
    # Debian's MinGW headers lack parts of Direct2D 1.1 and DirectWrite 3;
    # Direct2D and DirectWrite themselves stay (the DirectWrite font engine
    # needs them).
    -DFEATURE_direct2d1_1=OFF
    -DFEATURE_directwrite3=OFF
)
# Qt 6.4.2's Windows plugin asks for the dynamic-OpenGL code (on by default)
# even with OpenGL left out, and then does not compile: the one place is
# made to ask for OpenGL as well.
QT_SOURCE_FIX='/^static inline bool isSoftwareGl()/,/^}/ s/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/'
QT_SOURCE_FIX_FILE=src/plugins/platforms/windows/qwindowswindow.cpp
compiler_version=$("$TRIPLET-g++-posix" -dumpfullversion)
options_hash=$(printf '%s\n' "$QT_DEB_VERSION" "$compiler_version" "${QT_OPTIONS[@]}" \
    "$QT_SOURCE_FIX" | cat - "$TOOLCHAIN" | sha256sum | cut -c1-12)
if [[ -n "${ZOL_WIN_CACHE:-}" ]]; then
    CACHE=$ZOL_WIN_CACHE
elif [[ -w /var/cache || $(id -u) -eq 0 ]]; then
    CACHE=/var/cache/zol-configurator
else
    CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/zol-configurator
fi
QT_PREFIX=$CACHE/qt6-win64-$QT_VERSION-$options_hash
QT_STAMP=$QT_PREFIX/.zol-complete

fetch_qt_source() {
    local src=$CACHE/src
    local dir=$src/qt6-base-${QT_DEB_VERSION%-*}
    if [[ -f "$dir/.zol-unpacked" ]]; then
        echo "$dir"
        return
    fi
    # apt-get source needs a deb-src entry; add Debian's own, nothing else.
    if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        local suite
        suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
        say "adding a deb-src entry for $suite (for apt-get source qt6-base)"
        cat >/etc/apt/sources.list.d/zol-configurator-src.sources <<EOF
# Added by ZOL Configurator's scripts/windows.sh: Qt's source for the Windows build.
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        apt_get update >&2
    fi
    rm -rf "$src"
    mkdir -p "$src"
    (cd "$src" && apt_get source -q "qt6-base=$QT_DEB_VERSION" >&2)
    sed -i "$QT_SOURCE_FIX" "$dir/$QT_SOURCE_FIX_FILE"
    grep -q 'dynamicgl) && QT_CONFIG(opengl)' "$dir/$QT_SOURCE_FIX_FILE" ||
        { say "could not fix $QT_SOURCE_FIX_FILE in Qt's source" && exit 1; }
    touch "$dir/.zol-unpacked"
    echo "$dir"
}

if [[ -f "$QT_STAMP" ]]; then
    say "Qt $QT_VERSION for Windows: cached in $QT_PREFIX"
else
    qt_started=$SECONDS
    say "Qt $QT_VERSION for Windows: not in the cache, building it into $QT_PREFIX (over an hour on 2 shared cores)"
    qt_src=$(fetch_qt_source)
    qt_build=$CACHE/build-qt6-win64-$options_hash
    # A build that was stopped (its folder configured, the stamp not yet
    # written) goes on where it stopped: the folder's name holds the options.
    if [[ -f "$qt_build/build.ninja" && -f "$QT_PREFIX/mingw-w64-x86_64.cmake" ]]; then
        say "going on with the Qt build stopped in $qt_build"
    else
        rm -rf "$qt_build" "$QT_PREFIX"
        mkdir -p "$QT_PREFIX"
        # Qt's toolchain file chains to this one; it stays next to Qt.
        cp "$TOOLCHAIN" "$QT_PREFIX/mingw-w64-x86_64.cmake"
        nice cmake -S "$qt_src" -B "$qt_build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/mingw-w64-x86_64.cmake" \
            -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" \
            "${QT_OPTIONS[@]}" >"$CACHE/qt-configure-$options_hash.log" ||
            { tail -50 "$CACHE/qt-configure-$options_hash.log" >&2; exit 1; }
    fi
    nice cmake --build "$qt_build" --parallel "$JOBS" >>"$CACHE/qt-build-$options_hash.log" ||
        { grep -B5 -A20 'FAILED' "$CACHE/qt-build-$options_hash.log" | head -80 >&2; exit 1; }
    cmake --install "$qt_build" >/dev/null
    rm -rf "$qt_build"
    touch "$QT_STAMP"
    say "Qt $QT_VERSION for Windows built in $(elapsed "$qt_started") ($(du -sh "$QT_PREFIX" | cut -f1))"
fi
[[ "${ZOL_WIN_QT_ONLY:-0}" == 1 ]] && exit 0

# --- 3. The program and its tests ----------------------------------------------
say "building the editor, zolcfg and their tests into $BUILD_DIR/"
build_started=$SECONDS
# Qt's toolchain file finds Qt and chains to the MinGW one kept beside it;
# tests run through Wine (scripts/wine-run.sh).
cmake -S . -B "$BUILD_DIR" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$QT_PREFIX/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/scripts/wine-run.sh" \
    -DZOL_BUILD_TESTS=ON >/dev/null
nice cmake --build "$BUILD_DIR" --parallel "$JOBS"
say "editor, zolcfg and tests built in $(elapsed "$build_started")"

# --- 4. The tests under Wine ------------------------------------------------------
# A Wine prefix of the build's own, made once, with Wine's fonts
# (scripts/wine-prefix.sh says why).
export WINEPREFIX=$ROOT/$BUILD_DIR/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[[ -f "$WINEPREFIX/system.reg" ]] || say "making the Wine prefix $WINEPREFIX"
bash "$ROOT/scripts/wine-prefix.sh"

# --- 5. The installer and the portable zip -------------------------------------------
say "making the installer and the portable zip"
(cd "$BUILD_DIR" && cpack -G NSIS >/dev/null)
installer=$(ls -t "$ROOT/$BUILD_DIR"/ZOLConfigurator-*-win64.exe | head -1)
cmake --build "$BUILD_DIR" --target portable_zip >/dev/null
portable_zip=$(ls -t "$ROOT/$BUILD_DIR"/ZOLConfigurator-*-win64-portable.zip | head -1)

say "running the tests under Wine (offscreen platform)"
tests_started=$SECONDS
# The first program of a Wine session starts Wine's desktop process, which
# keeps that program's standard error open until the session ends; CTest
# waits for it to close, and would count the whole run against whichever
# test came first (once tst_dialogs: 142 s for 2 s of testing). So the
# session starts here, with nothing to inherit, and lasts until the tests
# end.
wineserver -w
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1
set +e
ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 600 -j "$JOBS" 2>&1 |
    grep -v '^ *Start '
tests_status=${PIPESTATUS[0]}
set -e
wineserver -k 2>/dev/null || true
trap - EXIT
say "tests ran in $(elapsed "$tests_started")"
# Qt Test reports a skipped case as passed; the skips and their reasons:
log=$BUILD_DIR/Testing/Temporary/LastTest.log
if grep -q '^SKIP' "$log" 2>/dev/null; then
    echo "Skipped in this run (with the reason):"
    grep '^SKIP' "$log" | sed 's/^SKIP *: */  /'
fi

echo
echo "Windows build: $ROOT/$BUILD_DIR/ZOLConfigurator.exe ($(du -h "$BUILD_DIR/ZOLConfigurator.exe" | cut -f1), static)"
echo "               $ROOT/$BUILD_DIR/zolcfg.exe ($(du -h "$BUILD_DIR/zolcfg.exe" | cut -f1), static, Qt Core only)"
echo "Installer:     $installer ($(du -h "$installer" | cut -f1))"
echo "Portable zip:  $portable_zip ($(du -h "$portable_zip" | cut -f1))"
echo "Qt for Windows: $QT_PREFIX"
echo "Took $(elapsed "$started") in all."
exit "$tests_status"
