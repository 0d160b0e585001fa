#!/usr/bin/env bash
# Installs the Debian packages the program needs, and with --test also those
# the test suite needs, asking for sudo when not run as root. Packages already
# there are left alone, so a ready machine installs nothing.
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libjpeg62-turbo-dev libxcb1-dev
  fonts-comic-neue fonts-dejavu-core fonts-dejavu-extra
)
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xauth openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick
  libjpeg-turbo-progs
  clang libclang-rt-14-dev valgrind
  strace iproute2
  dbus-daemon at-spi2-core python3-pyatspi
  clang-format-14 clang-tidy-14
  desktop-file-utils appstream qt6-wayland file dpkg-dev lintian
)

wanted=("${build_packages[@]}")
if [[ "${1:-}" == "--test" ]]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ "$(id -u)" -ne 0 ]] && as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
