#!/usr/bin/env bash
# tools/install-deps.sh run by a user who is not root, on a PATH without sudo:
# it names exactly the missing packages, says to run it again as root,
# installs nothing and exits with code 1; with nothing missing
# it says nothing and exits with code 0. What is installed comes from a copy
# of dpkg's database with some packages taken out, which dpkg-query is made
# to read, so nothing on this machine changes; apt-get only records a call.
# This machine must have every package of `install-deps.sh --test` (which
# tools/test.sh installs before it runs the tests).
#
#   bash install_deps_without_sudo.sh <source dir>
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0

check() {
  local what="$1"
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAIL: $what" >&2
    failures=$((failures + 1))
  fi
}

# The script and the file it reads, where an unprivileged user can read them.
mkdir -p "$work/src/tools" "$work/src/debian"
cp "$source_dir/tools/install-deps.sh" "$work/src/tools/"
cp "$source_dir/debian/control" "$source_dir/debian/changelog" "$work/src/debian/"

# Every command on the usual PATH but sudo; dpkg-query and apt-get replaced.
mkdir "$work/bin" "$work/calls"
chmod 1777 "$work/calls"
for dir in /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin; do
  for command in "$dir"/*; do
    name="${command##*/}"
    [[ -e "$command" && "$name" != sudo && ! -e "$work/bin/$name" ]] || continue
    ln -s "$command" "$work/bin/$name"
  done
done
rm -f "$work/bin/dpkg-query" "$work/bin/dpkg-checkbuilddeps" "$work/bin/apt-get"
printf '#!/bin/sh\nexec /usr/bin/dpkg-query --admindir=%s/dpkg "$@"\n' "$work" >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec /usr/bin/dpkg-checkbuilddeps --admindir=%s/dpkg "$@"\n' "$work" >"$work/bin/dpkg-checkbuilddeps"
printf '#!/bin/sh\necho "apt-get $*" >>%s/calls/apt-get\nexit 1\n' "$work" >"$work/bin/apt-get"
chmod 755 "$work/bin/dpkg-query" "$work/bin/dpkg-checkbuilddeps" "$work/bin/apt-get"
mkdir "$work/dpkg"

# Makes dpkg's database as this machine has it, less the packages named.
database_without() {
  local pattern
  pattern="$(IFS='|'; echo "$*")"
  awk -v RS= -v ORS='\n\n' -v drop="(^|\n)Package: (${pattern:-^$})\n" '$0 !~ drop' /var/lib/dpkg/status \
    >"$work/dpkg/status"
}

# Runs the script as an unprivileged user (nobody, when this runs as root)
# with nothing of this environment but the PATH; sets status, out and err.
run_install_deps() {
  local as_user=()
  [[ "$(id -u)" -ne 0 ]] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  rm -f "$work/calls/apt-get"
  status=0
  "${as_user[@]}" env -i PATH="$work/bin" HOME=/nonexistent bash "$work/src/tools/install-deps.sh" "$@" \
    >"$work/out" 2>"$work/err" </dev/null || status=$?
  out="$(cat "$work/out")"
  err="$(cat "$work/err")"
}

# The packages it says are missing, in dpkg-checkbuilddeps' words, one a
# line, sorted: without their versions and architecture qualifiers.
printed_packages() {
  sed -n 's/^ *dpkg-checkbuilddeps: error: [Uu]nmet build dependencies: //p' <<<"$err" |
    sed -E 's/ *\([^)]*\)//g; s/:[a-z0-9]+//g' | tr ' ' '\n' | sed '/^$/d' | sort
}

installed_nothing() { [[ ! -e "$work/calls/apt-get" ]]; }
ran_as_unprivileged() { [[ "$err" != *"command not found"* && "$err" != *"ermission denied"* ]]; }

# Packages taken out of the database, and the names the script must give for
# them: debhelper is what provides the Build-Depends name debhelper-compat.
while read -r option taken_out expected; do
  [[ "$option" == - ]] && option=
  echo "== ${option:-(no option)}: without ${taken_out//,/ }"
  IFS=, read -r -a taken_out_list <<<"$taken_out"
  database_without "${taken_out_list[@]}"
  run_install_deps ${option:+"$option"}
  check "exit code 1 (was $status)" test "$status" -eq 1
  check "it says that there is no sudo and to run it as root: $err" grep -q "no sudo.*Run it again as root" <<<"$err"
  check "the missing packages are exactly: $expected (printed: $(printed_packages | paste -sd' '))" \
    test "$(printed_packages | paste -sd' ')" == "$(tr ',' '\n' <<<"$expected" | sort | paste -sd' ')"
  check "ran as an unprivileged user without a shell error" ran_as_unprivileged
  check "apt-get was not called" installed_nothing
done <<'CASES'
- qt6-base-dev,fonts-comic-neue,debhelper qt6-base-dev,fonts-comic-neue,debhelper-compat
--test qt6-base-dev,fonts-comic-neue,debhelper,lintian,xvfb qt6-base-dev,fonts-comic-neue,debhelper-compat,lintian,xvfb
- lintian,xvfb,build-essential build-essential
CASES

echo "== a machine with nothing installed"
: >"$work/dpkg/status"
run_install_deps --test
check "exit code 1 (was $status)" test "$status" -eq 1
for package in build-essential debhelper-compat cmake ninja-build qt6-base-dev libjpeg62-turbo-dev qt6-qpa-plugins \
  fonts-dejavu-extra libgtest-dev xvfb openbox lintian appstream; do
  check "$package is named" grep -qxF "$package" < <(printed_packages)
done
check "nothing that is not a package name: $(printed_packages | grep -v '^[a-z0-9][a-z0-9.+-]*$' | paste -sd' ')" \
  bash -c '! grep -qv "^[a-z0-9][a-z0-9.+-]*$"' < <(printed_packages)
check "apt-get was not called" installed_nothing

echo "== a ready machine"
database_without
for option in "" --test; do
  run_install_deps ${option:+"$option"}
  check "${option:-(no option)}: exit code 0 (was $status), nothing said (said: $out$err)" \
    test "$status" -eq 0 -a -z "$out$err"
  check "apt-get was not called" installed_nothing
done

((failures == 0)) || { echo "$failures checks failed" >&2; exit 1; }
