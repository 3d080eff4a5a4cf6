#!/usr/bin/env bash
# Installs what building and testing ZRConfig needs on Debian 12, only what is missing:
#   bash scripts/setup.sh [--windows]    (--windows: only what the Windows build needs)
set -euo pipefail

# The Windows build: the cross compiler, Wine to run what it builds, GoogleTest's sources,
# NSIS for the installer, the JSON library (headers only); for the Qt kit (build-qt-windows.sh)
# the host's Qt with its shader baker, and xz for the sources; for the other libraries
# (build-libs-windows.sh) the tools their builds run, and the speech's voice data; GStreamer's
# base plugins, which Wine's audio output converts with (the sound player's test).
windows=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 googletest nsis nlohmann-json3-dev
  qt6-base-dev qt6-shadertools-dev qt6-shader-baker qt6-translations-l10n dpkg-dev xz-utils
  bison flex autoconf automake libtool espeak-ng-data gstreamer1.0-plugins-base)

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  sox ffmpeg espeak-ng
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-translations-l10n qt6-l10n-tools poppler-utils
  libgraphviz-dev libcsv-dev libsndfile1-dev libespeak-ng-dev libasio-dev libtelnet-dev libssl-dev openssl libgit2-dev libsecret-1-dev git gnome-keyring dbus-daemon dbus-bin
  lrzsz socat ser2net faketime dpkg-dev file desktop-file-utils appstream bash-completion zsh fish
  lintian shared-mime-info libglib2.0-bin
  ansible-core python3-pytest python3-pytest-xdist python3-pytest-forked python3-pytest-mock
  fonts-dejavu-core locales xvfb xdotool
  "${windows[@]}"
)
[ "${1:-}" = --windows ] && packages=("${windows[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  # Another program busy with the package manager is waited for, not failed on.
  lock=(-o DPkg::Lock::Timeout=600)
  $SUDO apt-get "${lock[@]}" update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${lock[@]}" install -y --no-install-recommends "${missing[@]}"
fi
