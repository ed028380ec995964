#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/setup.sh build|web|test
set -euo pipefail

build_packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev unifont libsdl2-dev libpng-dev
    libqrcodegencpp-dev)
# The page (make web) is built with Debian's emscripten and tested in Debian's Chromium and WebKitGTK
# through Selenium (WebKitGTK's WebDriver under Xvfb), and in Firefox ESR over WebDriver BiDi (a WebSocket).
# The scripts the page carries from npm (frontend/web/libraries) are made small by terser.
web_packages=(emscripten terser)
browser_packages=(chromium chromium-driver webkit2gtk-driver python3-selenium python3-pil firefox-esr python3-wsproto python3-numpy)
# The lesson's table and report are read by real consumers: pandas, an HTML5 parser and librsvg; the table
# also by LibreOffice Calc and Gnumeric, in a German locale (made from the locales package's sources); the
# report printed to PDF is drawn by poppler's pdftoppm; every QR code drawn is read back by zbar's reader.
record_packages=(python3-pandas python3-html5lib python3-lxml librsvg2-bin libreoffice-calc-nogui gnumeric locales
    python3-openpyxl poppler-utils zbar-tools)
# A real screen reader listens to the page: Orca with its speech server, on the accessibility bus.
screen_reader_packages=(orca at-spi2-core dbus-x11 speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)
# The camera's tests make their videos of QR codes: qrencode, ImageMagick and ffmpeg.
camera_packages=(qrencode imagemagick ffmpeg)
test_packages=(tmux xvfb xdotool clang libclang-rt-14-dev libvterm-dev libx11-dev libxtst-dev libegl-mesa0 libgl1-mesa-dri
    desktop-file-utils appstream mandoc)

wanted=("${build_packages[@]}")
case "${1:-build}" in
    web) wanted+=("${web_packages[@]}") ;;
    test) wanted+=("${test_packages[@]}" "${web_packages[@]}" "${browser_packages[@]}" "${record_packages[@]}"
            "${screen_reader_packages[@]}" "${camera_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing+=("$package") ;;
    esac
done
# The page's libraries (frontend/web/libraries) and its accessibility checks (tests/web/axe) come from the
# npm registry; a Node.js from elsewhere may bring its own npm.
if [ "${1:-build}" != build ] && ! command -v npm >/dev/null; then missing+=(npm); fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    # Another installation running (an update at boot, a second build) holds the package lock for a while:
    # wait for it rather than fail.
    wait_for_lock=(-o DPkg::Lock::Timeout=900)
    "${sudo[@]}" apt-get "${wait_for_lock[@]}" update
    "${sudo[@]}" apt-get "${wait_for_lock[@]}" install -y "${missing[@]}"
fi

# The page's libraries at the versions their lockfile pins, into their own folder, once (the native tests
# compare the QR codes of the page's encoder with the native one's).
libraries="$(dirname "$0")/../frontend/web/libraries"
if [ "${1:-build}" != build ] && { [ ! -f "$libraries/node_modules/nayuki-qr-code-generator/index.js" ] ||
        [ ! -d "$libraries/node_modules/@zxing/library/esm" ] || [ ! -x "$libraries/node_modules/esbuild/bin/esbuild" ]; }; then
    echo "Installing the page's libraries (the QR Code generator, ZXing's QR reader) into frontend/web/libraries"
    npm ci --prefix "$libraries" --no-audit --no-fund --loglevel=error
fi

# axe-core at the version its lockfile pins, into the project's own folder, once.
axe="$(dirname "$0")/../tests/web/axe"
if [ "${1:-build}" = test ] && [ ! -f "$axe/node_modules/axe-core/axe.min.js" ]; then
    echo "Installing the page's accessibility checks (axe-core) into tests/web/axe"
    npm ci --prefix "$axe" --no-audit --no-fund --loglevel=error
fi
