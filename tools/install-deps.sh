#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running the program need.
#   install-deps.sh          what the test build and the program need
#   install-deps.sh app      and the benchmarks' library (the program's build has the benchmarks)
#   install-deps.sh fuzz     what the fuzzing build needs beyond the test build (nothing today)
# Idempotent: packages already present are skipped, and apt is not asked at all when none is missing.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache mold pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  libgtest-dev libgmock-dev
  clang-14 libclang-rt-14-dev  # the sanitizer test builds and the fuzzing build: clang parses the
                               # test programs' headers in about half the time the GNU compiler takes
  zlib1g-dev libjpeg-dev libzint-dev nettle-dev libfontconfig-dev libfreetype-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-symbola
  fonts-urw-base35  # tests only: Nimbus Mono, a font with cubic outlines, in the letter-counter tests
  qt6-image-formats-plugins xdg-utils
  qt6-translations-l10n  # Qt's own dialogs (files, printer set-up, colours) in German
  qt6-svg-dev libqt6svg6  # the menu and button pictures are SVG
  breeze-icon-theme  # the pictures of the ordinary commands, read at run time
  ca-certificates  # the update check speaks HTTPS only
  python3  # tests only: the local update server
  cups cups-ipp-utils poppler-utils libcups2-dev dbus-daemon
  libgsf-1-dev
  libxcb1-dev  # asks the X server whether a compositor draws the windows
  libzxing-dev zbar-tools  # tests only: they read the barcodes back
  libzip-dev  # texture packages are read in memory
  libpolyclipping-dev  # intersections of clip areas that are neither convex
  libsane-dev  # scanner headers; the library itself is loaded at run time
  xvfb qt6-qpa-plugins libx11-dev libxtst-dev  # tests only: the tests that need a real window system
                                               # run under Qt's xcb platform on a private X server and
                                               # press their keys through the XTEST extension
  openbox  # tests only: a window manager that frames the windows of the font-scale check
)
case "${1:-}" in
  app) PKGS+=(libbenchmark-dev) ;;
  fuzz) ;;
  "") ;;
  *) echo "usage: $0 [app|fuzz]" >&2; exit 2 ;;
esac
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
