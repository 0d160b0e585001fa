#!/usr/bin/env bash
# The Debian package: builds it with CPack from a Release build of its own,
# checks its files and its declared dependencies, validates its desktop entry
# and its AppStream metainfo, fails on any error or warning of lintian, checks
# that a plain `cmake --install --prefix` gives a menu entry that starts the
# program there, and then, only as root on a machine where the package is not
# installed yet (CI's throwaway one), installs it with apt, starts the program
# the way its menu entry does under Xvfb and a window manager, closes the
# window, removes the package and checks that its files are gone.
#
#   BUILD_DIR=build bash tools/ci/package.sh
#
# SEVEN_PACKAGE_INSTALL=0 leaves out the install round trip even as root.
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Made absolute: apt-get takes a relative path to a .deb for a package name.
build="$(realpath -m "${BUILD_DIR:-$top/build}")"
release="$build/package-release"
app_id=org.example.LuckySeven
package=seven
# Where Debian puts games.
program=usr/games/seven

desktop_entry="usr/share/applications/$app_id.desktop"
metainfo="usr/share/metainfo/$app_id.metainfo.xml"
manual_page=usr/share/man/man6/seven.6.gz
packaged_files=(
  "$program"
  "$desktop_entry"
  "$metainfo"
  "$manual_page"
  usr/share/doc/seven/copyright
  usr/share/doc/seven/changelog.gz
  "usr/share/icons/hicolor/32x32/apps/$app_id.png"
  "usr/share/icons/hicolor/64x64/apps/$app_id.png"
  "usr/share/icons/hicolor/128x128/apps/$app_id.png"
  "usr/share/icons/hicolor/256x256/apps/$app_id.png"
)
required_dependencies=(
  libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo qt6-qpa-plugins
  fonts-comic-neue fonts-dejavu-core fonts-dejavu-extra
)

# shellcheck source=SCRIPTDIR/../../tests/support/xsession.sh
source "$top/tests/support/xsession.sh"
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

# Debian's compiler and linker flags with all its hardening: stack protector,
# checked string and memory functions, relocations read-only and bound at start.
hardened_flags() {
  DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"
}

build_package() {
  cmake --fresh -S "$top" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$(hardened_flags CPPFLAGS) $(hardened_flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(hardened_flags LDFLAGS)" \
    -DSEVEN_GAME_ONLY=OFF -DSEVEN_BUILD_TESTS=OFF -DSEVEN_BUILD_BENCH=OFF -DSEVEN_SANITIZE=OFF -DSEVEN_FUZZ=OFF \
    -DSEVEN_BUILD_ASSET_TOOLS=OFF -DSEVEN_PRIZE_PICTURE="$top/assets/prize.jpg" >/dev/null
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
  file -b "$work/root/$program" | grep -qE '^ELF .*executable.*, stripped$' ||
    fail "$program is not a stripped executable: $(file "$work/root/$program")"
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
  grep -qxF "Exec=/$program" "$work/root/$desktop_entry" || fail "the desktop entry does not start /$program"
  echo "validated: desktop-file-validate and appstreamcli validate --no-net accept both files"
}

# The package overrides no lintian tag. Information and pedantic tags are
# shown; errors, warnings and the information that a hardening flag is
# missing fail the stage.
run_lintian() {
  command -v lintian >/dev/null || fail "lintian is not installed (bash tools/install-deps.sh --test)"
  lintian --fail-on error,warning --display-info --pedantic --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log" >&2
    fail "lintian reports errors or warnings on $(basename "$deb")"
  }
  if grep -E '^I: .* hardening-' "$work/lintian.log" >&2; then
    fail "$program is built without some of Debian's hardening"
  fi
  sed -n 's/^[IP]: /  shown: /p' "$work/lintian.log"
  echo "lintian: no error, no warning, no hardening missing"
}

# A plain install under a prefix of one's own: the files the README lists,
# and a menu entry whose Exec is the program installed there.
check_prefix_install() {
  local prefix="$work/prefix" file exec_line
  cmake --install "$release" --prefix "$prefix" >/dev/null
  for file in "${packaged_files[@]}"; do
    [[ -e "$prefix/${file#usr/}" ]] || fail "cmake --install --prefix puts no ${file#usr/} there"
  done
  exec_line="$(sed -n 's/^Exec=//p' "$prefix/${desktop_entry#usr/}")"
  [[ "$exec_line" == "$prefix/games/seven" && -x "$exec_line" ]] ||
    fail "after cmake --install --prefix $prefix the menu entry starts \"$exec_line\""
  echo "cmake --install --prefix: ${#packaged_files[@]} files, the menu entry starts $exec_line"
}

round_trip_is_safe() {
  [[ "${SEVEN_PACKAGE_INSTALL:-1}" != 0 ]] || { echo "SEVEN_PACKAGE_INSTALL=0"; return 1; }
  [[ "$(id -u)" -eq 0 ]] || { echo "not root"; return 1; }
  command -v apt-get >/dev/null || { echo "no apt-get"; return 1; }
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    echo "$package is already installed here"
    return 1
  fi
  [[ ! -e "/$program" ]] || { echo "/$program already exists"; return 1; }
}

# Starts what the installed menu entry's Exec line names, as a launcher would.
start_from_menu_entry() {
  local exec_line
  exec_line="$(sed -n 's/^Exec=//p' "/$desktop_entry" | head -n1)"
  read -r -a launch <<<"${exec_line//%[fFuUik]/}"
  [[ "$(command -v "${launch[0]}")" == "/$program" ]] || fail "Exec=$exec_line does not start /$program"
  start_program "${launch[@]}"
  find_form1 30 "$work/program.log"
  echo "started from the menu entry: window Form1 ($window), $(xprop -id "$window" WM_CLASS)"
}

install_round_trip() {
  local file
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 ||
    fail "apt-get install failed: $(tail -n 20 "$work/install.log")"
  installed_here=1
  [[ -x "/$program" ]] || fail "/$program is not there after installing"
  dpkg -L "$package" >"$work/listed"
  for file in "${packaged_files[@]}"; do
    grep -qxF "/$file" "$work/listed" || fail "dpkg -L $package does not list /$file"
  done
  echo "installed: dpkg -L lists all ${#packaged_files[@]} files"
  [[ "$(man -w 6 seven)" == "/$manual_page" ]] || fail "man -w 6 seven finds \"$(man -w 6 seven)\", not /$manual_page"
  echo "man 6 seven: /$manual_page"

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
run_lintian
check_prefix_install
if reason="$(round_trip_is_safe)"; then
  install_round_trip
else
  echo "install round trip skipped: $reason"
fi
