#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Dorvane needs.
# Idempotent: when everything is present it touches nothing and needs no network.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # Qt 6 and the coroutine helpers
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins qt6-image-formats-plugins
  qt6-translations-l10n libqt6svg6 qcoro-qt6-dev libgl-dev
  # storage, crypto, locale data
  libsqlite3-dev libsodium-dev libicu-dev
  # the system's font configuration, read by the host while the toolkit starts
  libfontconfig-dev
  # fonts embedded in PDFs
  fonts-roboto-unhinted
  # icon font of the screens
  fonts-material-design-icons-iconfont
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpoppler-cpp-dev poppler-utils libcpp-httplib-dev libssl-dev
  xvfb xauth x11-utils libxcb1-dev
  # memcheck of the screens whose steps outlive them
  valgrind
  # desktop hand-offs (mail composer, default PDF viewer, browser)
  xdg-utils
  # the Windows host's Win32 code: cross compiler, and Wine to run its tests
  g++-mingw-w64-x86-64-posix wine wine64
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
