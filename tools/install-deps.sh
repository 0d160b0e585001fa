#!/usr/bin/env bash
# Installs the Debian packages the program needs, and with --test also those
# the test suite needs. Packages already there are left alone, so a ready
# machine installs nothing.
#
# What building and running need is said once, in debian/control: its
# Build-Depends (with build-essential, which Debian leaves out of them) and
# the literal names in the game package's Depends (the fonts, Qt's platform
# plugin). Only the packages that the tests alone need are listed here.
#
# Not root, it installs through sudo; where there is no sudo either, it names
# the missing packages and the command that installs them as root, and exits
# with code 1.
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
  orca dbus-bin dbus-x11 python3
  sway weston xwayland wtype grim kwin-wayland kwin-style-breeze gnome-shell
)

# The package names in the field $1 of every paragraph of debian/control: the
# first of each set of alternatives, without versions, architectures, build
# profiles or substitution variables such as ${shlibs:Depends}.
control_packages() {
  awk -v field="$1" '
    /^#/ { next }
    /^[^ \t]/ { collecting = (tolower($0) ~ "^" tolower(field) ":") }
    collecting { sub("^" field ":", ""); value = value "," $0 }
    END {
      count = split(value, relations, ",")
      for (i = 1; i <= count; i++) {
        name = relations[i]
        sub(/\|.*/, "", name)
        gsub(/\([^)]*\)|\[[^]]*\]|<[^>]*>|:[a-z]+/, "", name)
        gsub(/[ \t]/, "", name)
        if (name != "" && name !~ /^\$/) print name
      }
    }' "$control"
}

# Every name an installed package satisfies: its own and those it provides
# (debhelper provides debhelper-compat, for instance).
installed_names() {
  dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}\n' 2>/dev/null |
    awk -F'|' '$1 ~ /^ii/ {
      print $2
      count = split($3, provided, ",")
      for (i = 1; i <= count; i++) {
        name = provided[i]
        gsub(/\([^)]*\)|[ \t]/, "", name)
        if (name != "") print name
      }
    }'
}

[[ -r "$control" ]] || { echo "install-deps.sh: cannot read $control" >&2; exit 1; }
mapfile -t wanted < <(echo build-essential; control_packages Build-Depends; control_packages Depends)
if [[ "${1:-}" == "--test" ]]; then
  wanted+=("${test_packages[@]}")
fi

declare -A installed=()
while read -r name; do
  installed["$name"]=1
done < <(installed_names)
missing=()
for package in "${wanted[@]}"; do
  [[ -n "${installed[$package]:-}" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps.sh: these Debian packages are missing: ${missing[*]}" >&2
    echo "There is no sudo here and you are not root. Install them as root with:" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
# Through env, so that sudo, which clears the environment, passes it on.
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
