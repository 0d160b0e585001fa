#!/usr/bin/env bash
# The Debian package: builds it with CPack from a Release build of its own,
# checks its files and its declared dependencies, validates its desktop entry
# and its AppStream metainfo, and then, only as root on a machine where the
# package is not installed yet (CI's throwaway one), installs it with apt,
# starts the program the way its menu entry does under Xvfb and a window
# manager, closes the window, removes the package and checks that its files
# are gone.
#
#   BUILD_DIR=build bash tools/ci/package.sh
#
# SEVEN_PACKAGE_INSTALL=0 leaves out the install round trip even as root.
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${BUILD_DIR:-$top/build}"
release="$build/package-release"
app_id=org.example.LuckySeven
package=seven

desktop_entry="usr/share/applications/$app_id.desktop"
metainfo="usr/share/metainfo/$app_id.metainfo.xml"
packaged_files=(
  usr/bin/seven
  "$desktop_entry"
  "$metainfo"
  "usr/share/icons/hicolor/32x32/apps/$app_id.png"
  "usr/share/icons/hicolor/64x64/apps/$app_id.png"
  "usr/share/icons/hicolor/128x128/apps/$app_id.png"
  "usr/share/icons/hicolor/256x256/apps/$app_id.png"
)
required_dependencies=(
  libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo qt6-qpa-plugins
  fonts-comic-neue fonts-dejavu-core fonts-dejavu-extra
)

# shellcheck source=SCRIPTDIR/../../tools/xsession.sh
source "$top/tools/xsession.sh"
begin_session
installed_here=0
cleanup() {
  stop_started_processes
  if ((installed_here)); then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "$package" >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

build_package() {
  cmake --fresh -S "$top" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSEVEN_GAME_ONLY=OFF -DSEVEN_BUILD_TESTS=OFF -DSEVEN_BUILD_BENCH=OFF -DSEVEN_SANITIZE=OFF -DSEVEN_FUZZ=OFF \
    -DSEVEN_PRIZE_PICTURE="$top/assets/prize.jpg" >/dev/null
  cmake --build "$release" -j "$(nproc)" >/dev/null
  rm -f "$release"/"$package"_*.deb
  (cd "$release" && cpack -G DEB >/dev/null)
  deb="$(ls "$release"/"$package"_*.deb)"
  echo "built $(basename "$deb")"
}

check_contents() {
  dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$work/contents"
  local file
  for file in "${packaged_files[@]}"; do
    grep -qxF "$file" "$work/contents" || fail "$file is not in the package"
  done
  dpkg-deb -x "$deb" "$work/root"
  file -b "$work/root/usr/bin/seven" | grep -qE '^ELF .*executable.*, stripped$' ||
    fail "usr/bin/seven is not a stripped executable: $(file "$work/root/usr/bin/seven")"
  file "$work/root/usr/share/icons/hicolor/32x32/apps/$app_id.png" | grep -q 'PNG image data, 32 x 32' ||
    fail "the 32x32 icon is not a 32 x 32 PNG"
  echo "contents: ${#packaged_files[@]} files in place"
}

check_dependencies() {
  local depends name
  depends="$(dpkg-deb -f "$deb" Depends)"
  for name in "${required_dependencies[@]}"; do
    grep -qE "(^|, )$name( |,|$)" <<<"$depends" || fail "Depends lacks $name: $depends"
  done
  echo "Depends: $depends"
}

validate_metadata() {
  desktop-file-validate "$work/root/$desktop_entry" || fail "desktop-file-validate rejects the desktop entry"
  appstreamcli validate --no-net "$work/root/$metainfo" || fail "appstreamcli rejects the metainfo"
  grep -qxF "Icon=$app_id" "$work/root/$desktop_entry" || fail "the desktop entry's icon is not $app_id"
  grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$work/root/$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
  echo "validated: desktop-file-validate and appstreamcli validate --no-net accept both files"
}

round_trip_is_safe() {
  [[ "${SEVEN_PACKAGE_INSTALL:-1}" != 0 ]] || { echo "SEVEN_PACKAGE_INSTALL=0"; return 1; }
  [[ "$(id -u)" -eq 0 ]] || { echo "not root"; return 1; }
  command -v apt-get >/dev/null || { echo "no apt-get"; return 1; }
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    echo "$package is already installed here"
    return 1
  fi
  [[ ! -e /usr/bin/seven ]] || { echo "/usr/bin/seven already exists"; return 1; }
}

# Starts what the installed menu entry's Exec line names, as a launcher would.
start_from_menu_entry() {
  local exec_line
  exec_line="$(sed -n 's/^Exec=//p' "/$desktop_entry" | head -n1)"
  read -r -a launch <<<"${exec_line//%[fFuUik]/}"
  [[ "$(command -v "${launch[0]}")" == /usr/bin/seven ]] || fail "Exec=$exec_line does not start /usr/bin/seven"
  start_program "${launch[@]}"
  find_form1 30 "$work/program.log"
  echo "started from the menu entry: window Form1 ($window), $(xprop -id "$window" WM_CLASS)"
}

install_round_trip() {
  local file
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 ||
    fail "apt-get install failed: $(tail -n 20 "$work/install.log")"
  installed_here=1
  [[ -x /usr/bin/seven ]] || fail "/usr/bin/seven is not there after installing"
  dpkg -L "$package" >"$work/listed"
  for file in "${packaged_files[@]}"; do
    grep -qxF "/$file" "$work/listed" || fail "dpkg -L $package does not list /$file"
  done
  echo "installed: dpkg -L lists all ${#packaged_files[@]} files"

  start_x_session
  start_from_menu_entry
  close_form1

  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "$package" >"$work/remove.log" 2>&1 ||
    fail "apt-get remove failed: $(tail -n 20 "$work/remove.log")"
  installed_here=0
  for file in "${packaged_files[@]}"; do
    [[ ! -e "/$file" ]] || fail "/$file is still there after removing the package"
  done
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    fail "$package still counts as installed"
  fi
  echo "removed: none of its files is left"
}

build_package
check_contents
check_dependencies
validate_metadata
if reason="$(round_trip_is_safe)"; then
  install_round_trip
else
  echo "install round trip skipped: $reason"
fi
