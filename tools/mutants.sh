#!/usr/bin/env bash
# Mutation testing: plants one small fault at a time in the given sources,
# rebuilds and runs the quick test suite, and prints every fault that no test
# noticed (a "survivor"). It works on copies of the tree in a folder of its
# own and never writes into the tree it is run from. A developer tool, like the
# benchmarks: not a CI stage, and there is no score to reach.
#
#   bash tools/mutants.sh [options] FILE[:FIRST-LAST][@N]...      (see -h)
#
# The faults (tools/mutants.py makes them): relational operators swapped
# (< <= > >= == !=), arithmetic ones (+ - * / += -= ++ --), an integer literal
# one up or one down, true and false flipped, && and || swapped, a "!"
# dropped, an if's or while's condition negated, a statement line deleted (a
# call, an assignment, an early return) and a returned value replaced by {}.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
planter="$top/tools/mutants.py"

usage() {
  cat <<'EOF'
usage: bash tools/mutants.sh [options] FILE[:FIRST-LAST][@N]...
  FILE          a source file, relative to the top of the tree (game/TSpinGame.cpp);
                :FIRST-LAST takes only the mutants of those lines, @N a sample of N of them
  -w N          copies of the tree worked on in parallel (default 2)
  -j N          build and test jobs in each copy (default 2); N × the -w value is the cores used
  -n N          at most N mutants: a sample, in the files' order, when there are more
  -s SEED       the seed of that sample (default 1)
  -R REGEX      run only the tests that ctest -R selects, the slow real-program ones too
                (default: the whole quick suite)
  -E REGEX      leave out the tests that ctest -E selects (default '^PrizePictureBuild\.':
                each of those configures and builds the whole project afresh)
  -t SECONDS    a test that runs longer fails, which kills the mutant (default 60)
  -C TREE       the tree to mutate and test (default: the one this script is in)
  -d DIR        the working folder (default /tmp/seven-mutants); an earlier run's copies are
                brought up to date and rebuilt only where they differ
  -l            list the mutants and stop
  -h            this text
The results go to DIR/results.tsv as they come (status, file:line, operator,
the original line, the mutated line, the first failing test, the
mutant's number, its seconds; DIR/logs/NUMBER.log keeps the build and test
output of each killed or surviving mutant); the survivors are
printed as they are found and again at the end, with a count of each status:
killed (a test failed), survived, equivalent (the mutant compiles to the same
machine code as the original, so nothing is run), not compiled.
EOF
}

workers=2
jobs=2
max=""
seed=1
include=""
exclude='^PrizePictureBuild\.'
test_timeout=60
work=/tmp/seven-mutants
list_only=0
tree="$top"
while getopts "w:j:n:s:R:E:t:C:d:lh" option; do
  case "$option" in
    w) workers="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    n) max="$OPTARG" ;;
    s) seed="$OPTARG" ;;
    R) include="$OPTARG" ;;
    E) exclude="$OPTARG" ;;
    t) test_timeout="$OPTARG" ;;
    C) tree="$(cd "$OPTARG" && pwd)" ;;
    d) work="$OPTARG" ;;
    l) list_only=1 ;;
    h) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [[ $# -eq 0 ]]; then
  usage >&2
  exit 2
fi
for number in "$workers" "$jobs" "$seed" "$test_timeout" ${max:+"$max"}; do
  [[ "$number" =~ ^[0-9]+$ ]] || { echo "mutants: not a whole number: $number" >&2; exit 2; }
done
(( workers >= 1 && jobs >= 1 )) || { echo "mutants: -w and -j need at least 1" >&2; exit 2; }

decode() { base64 -d <<<"$1"; }

# The mutants are made from a snapshot of the tree as it is now, so that
# editing the tree during a run changes nothing.
mkdir -p "$work"
pristine="$work/pristine"
rm -rf "$pristine"
mkdir -p "$pristine"
if git -C "$tree" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$tree" && git ls-files -z --cached --others --exclude-standard) | while IFS= read -r -d '' file; do
    if [[ -f "$tree/$file" ]]; then printf '%s\0' "$file"; fi
  done >"$work/files"
else
  (cd "$tree" && find . -path ./build\* -prune -o -type f -printf '%P\0') >"$work/files"
fi
(cd "$tree" && tar --null -T "$work/files" -cf -) | tar -C "$pristine" -xf -

list="$work/mutants.tsv"
python3 "$planter" list "$pristine" ${max:+--max "$max"} --seed "$seed" "$@" | nl -w1 -s$'\t' >"$list"
total=$(wc -l <"$list")
if (( list_only )); then
  while IFS=$'\t' read -r _ file line operator _ mutated; do
    printf '%s:%s [%s] %s\n' "$file" "$line" "$operator" "$(decode "$mutated")"
  done <"$list"
  echo "$total mutants"
  exit 0
fi
if (( total == 0 )); then
  echo "mutants: the given lines hold nothing to mutate"
  exit 0
fi
(( workers > total )) && workers=$total

# Brings a copy's sources to the snapshot, rewriting only the files that
# differ, so that its build stays up to date where nothing changed, and
# removing the files the snapshot does not have.
sync_copy() {
  local copy="$1"
  while IFS= read -r -d '' file; do
    if ! cmp -s "$pristine/$file" "$copy/$file"; then
      mkdir -p "$(dirname "$copy/$file")"
      cp "$pristine/$file" "$copy/$file"
    fi
  done <"$work/files"
  comm -z -13 <(sort -z "$work/files") <(cd "$copy" && find . -type f -printf '%P\0' | sort -z) | (cd "$copy" && xargs -0 -r rm -f)
}

configure_copy() {
  local copy="$1"
  local build="$2"
  # Without debug information (builds and links are faster); the tests are
  # found when ctest runs, so that a mutant that crashes a test program as it
  # lists its tests is killed, not taken for one that does not compile.
  cmake -S "$copy" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
    -DSEVEN_GAME_ONLY=OFF -DSEVEN_BUILD_TESTS=ON -DSEVEN_BUILD_BENCH=OFF -DSEVEN_SANITIZE=OFF -DSEVEN_FUZZ=OFF \
    -DSEVEN_BUILD_ASSET_TOOLS=OFF -DSEVEN_PRIZE_PICTURE="$copy/assets/prize.jpg"
}

# The quick suite, or with -R just the tests chosen, the slow real-program
# ones included.
quick_suite() {
  local build="$1" slow=(-LE slow)
  [[ -z "$include" ]] || slow=()
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -j "$jobs" "${slow[@]}" --no-tests=error \
    --timeout "$test_timeout" ${include:+-R "$include"} ${exclude:+-E "$exclude"} "${@:2}"
}

# The machine code of every object file, without its debug information, so
# that a mutant that compiles to the same code is known as equivalent.
object_code() {
  local object="$1"
  objcopy --strip-debug "$object" "$object.stripped" 2>/dev/null && sha256sum <"$object.stripped" | cut -d' ' -f1
  rm -f "$object.stripped"
}

record_objects() {
  local build="$1"
  find "$build" -name '*.o' -print0 | while IFS= read -r -d '' object; do
    printf '%s\t%s\n' "$(object_code "$object")" "$object"
  done >"$build/../objects.tsv"
}

same_code_as_original() {
  local build="$1"
  local stamp="$2"
  local object code changed=0
  while IFS= read -r -d '' object; do
    changed=1
    code="$(object_code "$object")"
    grep -qF "$code"$'\t'"$object" "$build/../objects.tsv" || return 1
  done < <(find "$build" -name '*.o' -newer "$stamp" -print0)
  (( changed ))
}

prepare_copy() {
  local index="$1"
  local copy="$work/copy-$index/src"
  local build="$work/copy-$index/build"
  mkdir -p "$copy"
  sync_copy "$copy"
  {
    configure_copy "$copy" "$build" && ninja -C "$build" -j "$jobs" && quick_suite "$build" && record_objects "$build"
  } >"$work/copy-$index/prepare.log" 2>&1
}

# Takes the next mutant off the shared list; prints nothing when none is left.
next_mutant() {
  (
    flock 9
    local taken
    taken=$(cat "$work/taken")
    if (( taken < total )); then
      echo $((taken + 1)) >"$work/taken"
      sed -n "$((taken + 1))p" "$list"
    fi
  ) 9>"$work/taken.lock"
}

report() {
  (
    flock 9
    printf '%s\n' "$1" >>"$work/results.tsv"
  ) 9>"$work/results.lock"
}

run_worker() {
  local index="$1"
  local copy="$work/copy-$index/src"
  local build="$work/copy-$index/build"
  local stamp="$work/copy-$index/stamp"
  local record number file line operator original mutated status failed log started
  while record="$(next_mutant)" && [[ -n "$record" ]]; do
    IFS=$'\t' read -r number file line operator original mutated <<<"$record"
    log="$work/logs/$number.log"
    started=$SECONDS
    touch "$stamp"
    sleep 0.01
    python3 "$planter" plant "$copy" "$file" "$line" "$original" "$mutated"
    failed=""
    if ! ninja -C "$build" -j "$jobs" >"$log" 2>&1; then
      status="not-compiled"
    elif same_code_as_original "$build" "$stamp"; then
      status="equivalent"
    elif quick_suite "$build" --stop-on-failure >>"$log" 2>&1; then
      status="survived"
    else
      status="killed"
      failed="$(sed -n '/The following tests FAILED:/{n;p;q}' "$log" | sed -E 's/^[[:space:]]*[0-9]+ - //')"
      [[ -n "$failed" ]] || failed="$(grep -m1 -E 'Failed|Timeout|Exception' "$log" || true)"
    fi
    cp "$pristine/$file" "$copy/$file"
    report "$status"$'\t'"$file:$line"$'\t'"$operator"$'\t'"$original"$'\t'"$mutated"$'\t'"$failed"$'\t'"$number"$'\t'"$((SECONDS - started))"
    # Only a survivor's log says something the results do not.
    [[ "$status" == survived || "$status" == killed ]] || rm -f "$log"
    printf '[%s/%s] %-12s %s:%s [%s] %ss\n' "$number" "$total" "$status" "$file" "$line" "$operator" "$((SECONDS - started))"
    if [[ "$status" == survived ]]; then
      printf '  was: %s\n  now: %s\n' "$(decode "$original")" "$(decode "$mutated")"
    fi
  done
}

worker_pids=()
stop_workers() {
  local pid
  for pid in "${worker_pids[@]}"; do
    kill -- "-$pid" 2>/dev/null || true
  done
}
trap 'stop_workers; echo "mutants: stopped; the results so far are in $work/results.tsv" >&2; exit 130' INT TERM

echo "mutants: $total mutants, $workers copies in $work with $jobs jobs each; preparing the copies"
# Each worker runs as a job of its own process group, so that an interrupt
# ends it with its builds and tests.
set -m
for ((index = 1; index <= workers; index++)); do
  prepare_copy "$index" &
  worker_pids+=("$!")
done
failed_copies=0
for index in "${!worker_pids[@]}"; do
  wait "${worker_pids[$index]}" || { echo "mutants: copy $((index + 1)) does not build or does not pass the quick suite unmutated; see $work/copy-$((index + 1))/prepare.log" >&2; failed_copies=1; }
done
(( failed_copies == 0 )) || exit 1

echo 0 >"$work/taken"
: >"$work/results.tsv"
rm -rf "$work/logs"
mkdir -p "$work/logs"
worker_pids=()
for ((index = 1; index <= workers; index++)); do
  run_worker "$index" &
  worker_pids+=("$!")
done
for pid in "${worker_pids[@]}"; do
  wait "$pid" || true
done
set +m

echo
echo "mutants: $(wc -l <"$work/results.tsv") of $total run:"
cut -f1 "$work/results.tsv" | sort | uniq -c | sed 's/^/  /'
echo "survivors:"
while IFS=$'\t' read -r status place operator original mutated _; do
  [[ "$status" == survived ]] || continue
  printf '  %s [%s]\n    was: %s\n    now: %s\n' "$place" "$operator" "$(decode "$original")" "$(decode "$mutated")"
done < <(sort -t$'\t' -k2,2V "$work/results.tsv")
