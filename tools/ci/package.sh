#!/usr/bin/env bash
# The Debian package, made the Debian way (debian/, dpkg-buildpackage -b)
# twice: from two copies of the source in folders of different names and
# depths, whose files carry different dates, built one after the other. The
# two builds must give byte-identical .deb files (the game and its debug
# symbols); where they do not, diffoscope shows what differs. Then the first
# build is checked: the package's files, its icons against ImageMagick's
# enlargements of assets/seven.png, its dependencies (the packages that hold
# the libraries the program links, on this release), that every compile used
# dpkg-buildflags' flags and no -O3, blhc's reading of the build's log (the
# links too) and hardening-check's of the program, a stripped program without
# a .comment section, its debug symbols, desktop-file-validate and
# `appstreamcli validate --pedantic`. A plain `cmake --install --prefix`
# follows from the build tree in BUILD_DIR (tools/test.sh's build) and from
# one built as tools/run.sh builds, each with a menu entry that starts the
# program there. Only as root on a machine where the package is not installed
# yet (CI's throwaway one), it then installs the package with apt, starts the
# program the way its menu entry does under Xvfb and a window manager, closes
# the window, runs the package's autopkgtest (debian/tests) against the built
# .deb, removes the package and checks that its files are gone. Last,
# lintian --pedantic on both packages and the source package: any error or
# warning fails it.
#
#   BUILD_DIR=build bash tools/ci/package.sh     # leaves the .deb files in build/package/
#
# The source copied is what git tracks or would track, as it stands in the
# work tree (a clean clone in CI). SEVEN_PACKAGE_INSTALL=0 leaves out the
# install round trip even as root; DEB_BUILD_OPTIONS is passed on, and is
# parallel=<number of cores> when not set.
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Made absolute: apt-get takes a relative path to a .deb for a package name.
build="$(realpath -m "${BUILD_DIR:-$top/build}")"
kept="$build/package"
app_id=org.example.LuckySeven
package=seven
version="$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)"
architecture="$(dpkg-architecture -q DEB_HOST_ARCH)"
debs=("${package}_${version}_$architecture.deb" "$package-dbgsym_${version}_$architecture.deb")
deb_build_options="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
# Where Debian puts games.
program=usr/games/seven

desktop_entry="usr/share/applications/$app_id.desktop"
metainfo="usr/share/metainfo/$app_id.metainfo.xml"
manual_page=usr/share/man/man6/seven.6.gz
icon_sizes=(32 48 64 128 256)
icons=(
  "share/icons/hicolor/32x32/apps/$app_id.png"
  "share/icons/hicolor/48x48/apps/$app_id.png"
  "share/icons/hicolor/64x64/apps/$app_id.png"
  "share/icons/hicolor/128x128/apps/$app_id.png"
  "share/icons/hicolor/256x256/apps/$app_id.png"
)
packaged_files=(
  "$program"
  "$desktop_entry"
  "$metainfo"
  "$manual_page"
  usr/share/doc/seven/copyright
  usr/share/doc/seven/changelog.gz
  "${icons[@]/#/usr/}"
)
# Under a prefix of one's own nothing is compressed.
prefix_files=(
  games/seven
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  share/man/man6/seven.6
  share/doc/seven/copyright
  share/doc/seven/changelog
  "${icons[@]}"
)
# What the program only loads or looks up by name: Qt's X11 platform plugin
# and the fonts. Each library it links must be there too, as the package
# that holds it on this release names it (libqt6core6 on Debian 12,
# libqt6core6t64 on 13).
loaded_dependencies=(qt6-qpa-plugins fonts-comic-neue fonts-dejavu-core fonts-dejavu-extra)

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

first="$work/first/seven"
second="$work/second/built-elsewhere/lucky-seven-source"

# Copies into $1 the files git tracks or would track, as they are now.
copy_source() {
  mkdir -p "$1"
  git -C "$top" ls-files -z --cached --others --exclude-standard >"$work/files" ||
    fail "cannot list the source's files: $top is not a git work tree"
  (cd "$top" && while IFS= read -r -d '' file; do
    if [[ -e "$file" || -L "$file" ]]; then printf '%s\0' "$file"; fi
  done <"$work/files" | tar --null -T - -c) | tar -x -m -C "$1"
}

# dpkg-buildpackage -b in the source folder $1; the packages land beside it.
build_in() {
  local source="$1" deb
  (cd "$source" && DEB_BUILD_OPTIONS="$deb_build_options" dpkg-buildpackage -b -us -uc) >"$source.log" 2>&1 || {
    tail -n 40 "$source.log" >&2
    fail "dpkg-buildpackage -b failed in $source"
  }
  for deb in "${debs[@]}"; do
    [[ -f "$(dirname "$source")/$deb" ]] || fail "dpkg-buildpackage made no $deb: $(ls "$(dirname "$source")")"
  done
}

build_twice() {
  copy_source "$first"
  # The source package too, from the clean copy, for lintian's source checks.
  (cd "$first" && dpkg-source -b .) >"$first.source.log" 2>&1 || {
    cat "$first.source.log" >&2
    fail "dpkg-source -b failed"
  }
  build_in "$first"
  echo "built ${debs[*]} in $first"
  # The second copy's files are dated years back, as an unpacked tarball's
  # may be; its folder has another name and depth, and it is built later.
  copy_source "$second"
  find "$second" -exec touch --no-dereference --date='2020-01-01 12:00 UTC' {} +
  build_in "$second"
  echo "built them again in $second"
  mkdir -p "$kept"
  for name in "${debs[@]}"; do
    cp "$(dirname "$first")/$name" "$kept/"
  done
  deb="$kept/${debs[0]}"
  dbgsym="$kept/${debs[1]}"
}

# Shows what differs between the packages $1 and $2, as diffoscope tells it:
# the ar members, the entries of each tar member (names, modes, owners, dates)
# and the contents of each file, down to the ELF sections that differ. The
# whole report is kept beside the packages. Without the disassembly and the
# DWARF dumps, whose diffs of two programs that differ throughout run to
# hundreds of megabytes and minutes; the sections' hex dumps still show them.
explain_difference() {
  local one="$1" two="$2" report
  command -v diffoscope >/dev/null || fail "diffoscope is not installed (bash tools/install-deps.sh --test)"
  mkdir -p "$kept"
  report="$kept/$(basename "$one").diffoscope.txt"
  diffoscope --no-progress --exclude-command '^objdump' --exclude-command '^readelf .*--debug-dump' \
    --max-diff-block-lines 100 --text "$report" "$one" "$two" >/dev/null 2>&1 || true
  head -n 80 "$report" | sed 's/^/  /' >&2
  echo "  (diffoscope's whole report: $report)" >&2
}

compare_builds() {
  local name differ=0
  for name in "${debs[@]}"; do
    if ! cmp -s "$(dirname "$first")/$name" "$(dirname "$second")/$name"; then
      echo "$name differs between the two builds:" >&2
      explain_difference "$(dirname "$first")/$name" "$(dirname "$second")/$name"
      differ=1
    fi
  done
  ((differ == 0)) || fail "the package is not reproducible: two builds from two folders gave different .deb files"
  echo "reproducible: both builds gave the same ${debs[*]}, byte for byte"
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
  # Read whole before grep -q looks: readelf writes its table in more than
  # one piece, and a grep that stops at its match would cut it short, which
  # pipefail then takes for readelf failing.
  local sections
  sections="$(readelf -S -W "$work/root/$program")"
  if grep -qF ' .comment ' <<<"$sections"; then
    fail "the stripped $program keeps a .comment section"
  fi
  cmp -s "$work/root/usr/share/doc/seven/copyright" "$top/debian/copyright" ||
    fail "usr/share/doc/seven/copyright is not debian/copyright"
  echo "contents: ${#packaged_files[@]} files in place; $program stripped, without .comment"
}

# Every compile of the build used dpkg-buildflags' C++ flags (with all the
# hardening, from the folder the build ran in), and none of them -O3.
check_build_flags() {
  local commands flags flag
  commands="$(grep -o '"command": "[^"]*"' "$first"/obj-*/compile_commands.json)" ||
    fail "the build left no compile_commands.json"
  flags="$(cd "$first" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) $(
    cd "$first" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)"
  for flag in $flags; do
    if grep -vqF -- " $flag " <<<"$commands"; then
      fail "a compile lacks dpkg-buildflags' $flag: $(grep -vF -- " $flag " <<<"$commands" | head -n 1)"
    fi
  done
  if grep -qE -- ' -O(3|s|fast) ' <<<"$commands"; then
    fail "a compile overrides dpkg-buildflags' -O2: $(grep -E -- ' -O(3|s|fast) ' <<<"$commands" | head -n 1)"
  fi
  echo "flags: all $(wc -l <<<"$commands") compiles use dpkg-buildflags' $flags"
  check_build_log
}

# blhc reads the build's log as Debian's build daemons do: every compile and
# link there must carry all the hardening flags (the link's -z relro -z now
# among them, which the compile database does not show). --debian, as
# Debian's compiler makes position-independent executables without -fPIE.
check_build_log() {
  local report
  command -v blhc >/dev/null || fail "blhc is not installed (bash tools/install-deps.sh --test)"
  report="$(blhc --all --debian "$first.log" 2>&1)" || fail "blhc finds flags missing in the build's log: $report"
  echo "blhc --all --debian: every compile and link in the build's log has the hardening flags"
}

# hardening-check reads the packaged program itself: position-independent,
# stack protector, fortified functions, read-only relocations and immediate
# binding. Not control-flow protection: each compile has -fcf-protection where
# dpkg-buildflags asks for it (check_build_flags), but Debian's C library
# start files carry no IBT mark, so no program linked with them has one
# (/usr/bin/ls neither). Nor branch protection, which is arm64's, where the
# hardening-check of Debian 13 asks for it on every architecture.
check_program_hardening() {
  local options=(--nocfprotection) report
  command -v hardening-check >/dev/null || fail "hardening-check is not installed (bash tools/install-deps.sh --test)"
  if [[ "$(hardening-check --help 2>&1)" == *--nobranchprotection* ]]; then
    options+=(--nobranchprotection)
  fi
  report="$(hardening-check "${options[@]}" "$work/root/$program" 2>&1)" ||
    fail "hardening-check ${options[*]} finds $program without some of its hardening: $report"
  echo "hardening-check ${options[*]}: $(grep -c ': yes' <<<"$report") protections found in $program"
}

# The debug symbols package holds the program's symbols under its build id.
check_debug_symbols() {
  local build_id debug_file
  build_id="$(readelf -n "$work/root/$program" | sed -n 's/^ *Build ID: *//p')"
  [[ -n "$build_id" ]] || fail "$program has no build id"
  debug_file="usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
  dpkg-deb -x "$dbgsym" "$work/dbgsym"
  [[ -f "$work/dbgsym/$debug_file" ]] || fail "$(basename "$dbgsym") has no /$debug_file: $(dpkg-deb -c "$dbgsym")"
  local sections
  sections="$(readelf -S -W "$work/dbgsym/$debug_file" 2>/dev/null)" || true
  grep -qF ' .debug_info ' <<<"$sections" || fail "/$debug_file has no .debug_info"
  grep -qE "(^|, )$package \(= $version\)" <<<"$(dpkg-deb -f "$dbgsym" Depends)" ||
    fail "$(basename "$dbgsym") does not depend on $package (= $version)"
  echo "debug symbols: /$debug_file in $(basename "$dbgsym")"
}

# The icon of each size against ImageMagick's own enlargement of
# assets/seven.png: -sample repeats each pixel, and -scale averages what each
# new pixel covers (it rounds the halves otherwise than the build does, so a
# channel may differ by one level there).
check_icons() {
  local size icon difference
  for size in "${icon_sizes[@]}"; do
    icon="$work/root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "the ${size}x$size icon is not a $size x $size PNG"
    if ((size % 32 == 0)); then
      convert "$top/assets/seven.png" -sample "${size}x$size" "$work/expected.png"
      difference="$(compare -metric AE "$work/expected.png" "$icon" null: 2>&1 || true)"
      [[ "$difference" == 0 || "$difference" == "0 (0)" ]] ||
        fail "the ${size}x$size icon is not assets/seven.png enlarged pixel for pixel: $difference pixels differ"
    else
      convert "$top/assets/seven.png" -sample "$((size * 2))x$((size * 2))" -scale "${size}x$size" "$work/expected.png"
      difference="$(compare -metric PAE "$work/expected.png" "$icon" null: 2>&1 || true)"
      awk -v said="$difference" 'BEGIN { exit !(match(said, /\(([0-9.e-]+)\)/) && substr(said, RSTART + 1, RLENGTH - 2) + 0 <= 1.01 / 255) }' ||
        fail "the ${size}x$size icon is not assets/seven.png's area average: a channel differs by $difference"
    fi
  done
  echo "icons: ${icon_sizes[*]} px, each what ImageMagick makes of assets/seven.png"
}

# The package that holds the library $1 on this machine.
library_package() {
  local path
  path="$(ldconfig -p | awk -v name="$1" '$1 == name { print $NF; exit }')"
  [[ -n "$path" ]] || fail "the program links $1, which is not installed here"
  dpkg -S "$path" 2>/dev/null | sed -n '1s/:.*//p' | grep . ||
    dpkg -S "$(realpath "$path")" | sed -n '1s/:.*//p'
}

check_dependencies() {
  local depends name library
  depends="$(dpkg-deb -f "$deb" Depends)"
  local required=("${loaded_dependencies[@]}")
  for library in $(readelf -d "$work/root/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    required+=("$(library_package "$library")")
  done
  for name in "${required[@]}"; do
    tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | grep -qxF "$name" || fail "Depends lacks $name: $depends"
  done
  echo "Depends: $depends"
  echo "  with each of: ${required[*]}"
}

# appstreamcli may report, besides the capital letters of the id (which the
# id keeps so that it names the desktop entry), only what each AppStream
# version says of an honest metainfo. The program has no public homepage, so
# its metainfo names none. AppStream 1.0 warns of that, and lets a validation
# lower exactly that warning to information, for "a component [that] really
# doesn't have an active homepage"; 0.16 asks for no homepage. The developer
# is given in the <developer> element of AppStream 1.0, for which 0.16 has
# only an information (an unknown tag) and 1.0 nothing to say.
validate_metadata() {
  local report appstream_version options=() expected
  desktop-file-validate "$work/root/$desktop_entry" || fail "desktop-file-validate rejects the desktop entry"
  appstream_version="$(appstreamcli --version | sed -n 's/^AppStream version: *//p')"
  expected="^P: $app_id:[0-9]+: cid-contains-uppercase-letter $app_id\$"
  if dpkg --compare-versions "$appstream_version" ge 1.0; then
    options=(--override=url-homepage-missing=info)
    expected+="|^I: $app_id:~: url-homepage-missing\$"
  else
    expected+="|^I: $app_id:[0-9]+: unknown-tag developer\$"
  fi
  report="$(appstreamcli validate --pedantic --no-net --no-color "${options[@]}" "$work/root/$metainfo" 2>&1)" ||
    fail "appstreamcli $appstream_version validate --pedantic ${options[*]} rejects the metainfo: $report"
  if grep -vE "$expected|^✔ Validation was successful|^\$" <<<"$report"; then
    fail "appstreamcli $appstream_version validate --pedantic reports more than it should: $report"
  fi
  grep -qxF "Icon=$app_id" "$work/root/$desktop_entry" || fail "the desktop entry's icon is not $app_id"
  grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$work/root/$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
  grep -qxF "Exec=/$program" "$work/root/$desktop_entry" || fail "the desktop entry does not start /$program"
  echo "validated: desktop-file-validate, and appstreamcli $appstream_version validate --pedantic${options[*]/#/ }:"
  sed -n 's/^\([EWIP]\): /  \1: /p' <<<"$report"
}

# The package overrides no lintian tag. Information and pedantic tags are
# shown; errors, warnings and the information that a hardening flag is
# missing fail the stage. The .changes file brings in both packages, the
# .dsc the source package. The one warning let through is Debian 13's
# appstream-metadata-validation-failed, and only while AppStream itself,
# asked here without lowering anything, finds nothing in the metainfo above
# information but the homepage it cannot have (validate_metadata).
run_lintian() {
  local changes dsc findings
  changes="$(dirname "$first")/${package}_${version}_$architecture.changes"
  dsc="$(dirname "$first")/${package}_$version.dsc"
  command -v lintian >/dev/null || fail "lintian is not installed (bash tools/install-deps.sh --test)"
  local status=0
  lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 "$changes" "$dsc" \
    >"$work/lintian.log" 2>&1 || status=$?
  findings="$(grep -E '^[EW]: ' "$work/lintian.log" || true)"
  if ((status != 0)); then
    if [[ "$(wc -l <<<"$findings")" -eq 1 && "$findings" == "W: $package: appstream-metadata-validation-failed "* ]] &&
      only_homepage_missing; then
      echo "  let through (W): ${findings#W: }: the missing homepage alone"
    else
      cat "$work/lintian.log" >&2
      fail "lintian reports errors or warnings on $(basename "$changes") or $(basename "$dsc")"
    fi
  fi
  if grep -E '^I: .* hardening-' "$work/lintian.log" >&2; then
    fail "$program is built without some of Debian's hardening"
  fi
  sed -n 's/^\([IPX]\): /  shown (\1): /p' "$work/lintian.log"
  echo "lintian --pedantic: no error, no warning but the homepage's where AppStream 1.0 asks for one, no hardening missing"
}

# True when appstreamcli, lowering nothing, reports the installed metainfo
# wanting for its missing homepage and for nothing else above information.
only_homepage_missing() {
  local report
  report="$(appstreamcli validate --no-net --no-color "$work/root/$metainfo" 2>&1)" && return 1
  grep -qE "^W: $app_id:~: url-homepage-missing\$" <<<"$report" &&
    ! grep -E '^[EW]: ' <<<"$report" | grep -vqE "^W: $app_id:~: url-homepage-missing\$"
}

# A plain install under a prefix of one's own from the build tree $1: the
# files the README lists, and a menu entry whose Exec is the program
# installed there.
check_prefix_install() {
  local tree="$1" prefix="$2" file exec_line
  [[ -f "$tree/CMakeCache.txt" ]] || fail "$tree is no build tree (BUILD_DIR: the build of tools/test.sh)"
  cmake --install "$tree" --prefix "$prefix" >"$prefix.log" 2>&1 ||
    fail "cmake --install $tree --prefix $prefix fails: $(tail -n 5 "$prefix.log")"
  for file in "${prefix_files[@]}"; do
    [[ -e "$prefix/$file" ]] || fail "cmake --install $tree --prefix puts no $file there"
  done
  exec_line="$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")"
  [[ "$exec_line" == "$prefix/games/seven" && -x "$exec_line" ]] ||
    fail "after cmake --install $tree --prefix $prefix the menu entry starts \"$exec_line\""
  echo "cmake --install $tree --prefix: ${#prefix_files[@]} files, the menu entry starts $exec_line"
}

# After either README command's build: tools/test.sh's (BUILD_DIR) and
# tools/run.sh's, which builds only what the program and its install need.
check_prefix_installs() {
  check_prefix_install "$build" "$work/test-prefix"
  BUILD_DIR="$work/run-build" bash "$top/tools/run.sh" --build-only >"$work/run-build.log" 2>&1 ||
    fail "tools/run.sh --build-only failed: $(tail -n 20 "$work/run-build.log")"
  check_prefix_install "$work/run-build" "$work/run-prefix"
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

# The package's own test (debian/tests), by autopkgtest on this machine
# (its null runner), with the .deb just built and the source package's tests.
run_autopkgtest() {
  local dsc started=$SECONDS
  dsc="$(dirname "$first")/${package}_$version.dsc"
  command -v autopkgtest >/dev/null || fail "autopkgtest is not installed (bash tools/install-deps.sh --test)"
  autopkgtest --output-dir "$work/autopkgtest" "$deb" "$dsc" -- null >"$work/autopkgtest.log" 2>&1 || {
    tail -n 20 "$work/autopkgtest.log" >&2
    cat "$work/autopkgtest"/*-stderr >&2 2>/dev/null || true
    fail "autopkgtest fails for $(basename "$deb")"
  }
  grep -E '^(started |the picture shows |closed through )' "$work/autopkgtest.log" | sed 's/^/  spin: /'
  sed -n 's/^\(spin  *[A-Z].*\)/  \1/p' "$work/autopkgtest/summary"
  echo "autopkgtest: debian/tests passes against $(basename "$deb") in $((SECONDS - started)) s"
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
  run_autopkgtest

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

build_twice
compare_builds
check_contents
check_build_flags
check_program_hardening
check_debug_symbols
check_icons
check_dependencies
validate_metadata
check_prefix_installs
if reason="$(round_trip_is_safe)"; then
  install_round_trip
else
  echo "install round trip skipped: $reason"
fi
# Last, so that on a release where it fails everything else has been seen.
run_lintian
