#!/usr/bin/env bash
# Installs the Debian packages the program needs, and with --test also those
# the test suite needs. What is there is left alone, so a ready machine
# installs nothing and does not even update apt's lists.
#
# What building and running need is said once, in debian/control, and read by
# Debian's own tools: dpkg-checkbuilddeps tells what is missing of its
# Build-Depends (with build-essential, which Debian leaves out of them) and of
# any other list of relations, `apt-get build-dep` installs the former, and
# dpkg-gencontrol gives the game package's Depends (the fonts, Qt's platform
# plugin; the libraries come from dpkg-shlibdeps at build time), which
# `apt-get satisfy` installs. Only the packages that the tests alone need are
# listed here. (mk-build-deps would do what build-dep does, but needs
# devscripts and equivs on the machine first.)
#
# Not root, it installs through sudo; where there is no sudo either, it says
# what is missing and how to install it as root, and exits with code 1.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
control="$top/debian/control"

# One group of packages a line, each a name that Debian 12 and 13 both have:
# the unversioned names of the LLVM tools follow each release's own LLVM
# (llvm gives the sanitizers' symbolizer).
test_packages=(
  git
  libgtest-dev libbenchmark-dev
  xvfb xauth openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick
  libjpeg-turbo-progs
  clang libclang-rt-dev llvm valgrind
  strace iproute2
  dbus-daemon at-spi2-core python3-pyatspi
  clang-format clang-tidy
  desktop-file-utils appstream qt6-wayland file dpkg-dev lintian autopkgtest
  blhc devscripts diffoscope-minimal
  orca dbus-bin dbus-x11 python3
  sway weston xwayland wtype grim kwin-wayland kwin-style-breeze gnome-shell
)

# The game package's Depends as dpkg-gencontrol writes them into the .deb,
# less the substitution variables that only a build fills in.
game_depends() {
  dpkg-gencontrol -c"$control" -l"$top/debian/changelog" -T/dev/null -Vmisc:Depends= -Vshlibs:Depends= -O |
    sed -n 's/^Depends: //p'
}

# What is missing here, in dpkg-checkbuilddeps' words; nothing when all is
# installed. Without dpkg-checkbuilddeps, build-essential (whose dpkg-dev
# holds it) is missing.
unmet() {
  command -v dpkg-checkbuilddeps >/dev/null || { echo "build-essential (and so dpkg-dev) is not installed"; return; }
  dpkg-checkbuilddeps "$control" 2>&1 || true
  dpkg-checkbuilddeps -d "$(game_depends)" "$control" 2>&1 || true
  if ((${#wanted_for_tests[@]})); then
    dpkg-checkbuilddeps -d "$(IFS=,; echo "${wanted_for_tests[*]}")" "$control" 2>&1 || true
  fi
}

[[ -r "$control" ]] || { echo "install-deps.sh: cannot read $control" >&2; exit 1; }
wanted_for_tests=()
if [[ "${1:-}" == "--test" ]]; then
  wanted_for_tests=("${test_packages[@]}")
fi
missing="$(unmet)"
[[ -z "$missing" ]] && exit 0

as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps.sh: some Debian packages are missing:" >&2
    echo "$missing" | sed 's/^/  /' >&2
    echo "There is no sudo here and you are not root. Run it again as root: bash $0 $*" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "$missing" | sed -E "s/^dpkg-checkbuilddeps: error: [Uu]nmet build dependencies: /Installing: /"
# Through env, so that sudo, which clears the environment, passes it on.
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq --no-install-recommends)
"${as_root[@]}" apt-get update -qq
# build-essential and the Build-Depends; dpkg-gencontrol comes with them.
"${apt_get[@]}" build-dep "$top" >/dev/null
"${apt_get[@]}" satisfy "$(game_depends)" "${wanted_for_tests[@]}" >/dev/null
