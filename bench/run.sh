#!/usr/bin/env bash
# Builds the benchmarks in a Release build and runs them all, each figure
# beside its anchor from the same run, and prints every ratio:
#   - in process (Google Benchmark, Qt's offscreen platform): decoding the
#     prize picture, repainting it, one spin;
#   - whole processes under Xvfb, in interleaved rounds: start-up to the first
#     paint and peak memory of the real window against the least Qt program
#     that shows the same window (and against an empty Qt window of its size),
#     the click of the first winning spin to the end of the picture's first
#     paint against the plain decode of the same picture in the same process,
#     peak memory then, djpeg on the same picture, and what the real program
#     does over 5 s of idleness.
#
#   bash bench/run.sh      BUILD_DIR (default: build-bench) and ROUNDS (default: 30) may be set
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$top/build-bench}"
rounds="${ROUNDS:-30}"
bench="$build/bench"
work="$(mktemp -d)"
xvfb_pid=""
seven_pid=""

cleanup() {
  [[ -n "$seven_pid" ]] && kill "$seven_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The median of NAME=VALUE over the lines of a file.
median_of() {
  grep -o "\b$2=[0-9]*" "$1" | cut -d= -f2 | median
}

# Prints "A / B = R x", and the verdict when a target ratio is given.
ratio_line() {
  awk -v a="$1" -v b="$2" -v max="${3:-}" 'BEGIN {
    r = a / b; printf "%.3f x", r
    if (max != "") printf " (target <= %.2f x: %s)", max, (r <= max ? "meets target" : "MISSES target")
    print ""
  }'
}

# Prints "+D kB", and the verdict when a most-above in kB is given.
excess_line() {
  awk -v a="$1" -v b="$2" -v max="${3:-}" 'BEGIN {
    d = a - b; printf "%+d kB", d
    if (max != "") printf " (target <= +%d kB: %s)", max, (d <= max ? "meets target" : "MISSES target")
    print ""
  }'
}

microseconds_now() {
  local now="${EPOCHREALTIME/[.,]/}"
  echo "$((10#$now))"
}

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [[ -s "$work/display" ]] && break
    sleep 0.05
  done
  [[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

run_step() {
  case "$1" in
    empty) "$bench/bench_empty_window" "$EPOCHREALTIME" >>"$work/empty" ;;
    same) "$bench/bench_same_window" "$EPOCHREALTIME" >>"$work/same" ;;
    start) "$bench/bench_form1_window" start "$EPOCHREALTIME" >>"$work/start" ;;
    win) "$bench/bench_form1_window" win "$EPOCHREALTIME" >>"$work/win" ;;
    djpeg)
      local began ended
      began="$(microseconds_now)"
      djpeg -dct float -bmp -outfile /dev/null "$picture"
      ended="$(microseconds_now)"
      echo "djpeg_us=$((ended - began))" >>"$work/djpeg"
      ;;
  esac
}

# Each round runs every step once, starting one step further on than the
# round before, so that no figure always follows the same neighbour. The X
# server goes on tearing a client down after it has gone; a process started
# at once would wait on that, so each step is given a pause first.
run_rounds() {
  local steps=(empty same start win djpeg)
  local round offset
  for ((round = 0; round < rounds; round++)); do
    for ((offset = 0; offset < ${#steps[@]}; offset++)); do
      sleep 0.2
      run_step "${steps[(round + offset) % ${#steps[@]}]}"
    done
  done
}

# Instructions of one run of a decode benchmark under callgrind: a figure no
# busy neighbour can move, set beside the timings.
count_instructions() {
  local name="$1" function="$2"
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$name" \
    "$bench/bench_in_process" --benchmark_filter="^Decode/$name\$" --benchmark_repetitions=1 --benchmark_min_time=0 \
    >/dev/null 2>&1
  callgrind_annotate --inclusive=yes "$work/callgrind.$name" 2>/dev/null |
    awk -v f="::$function(benchmark::State" 'index($0, f) { gsub(",", "", $1); print $1; exit }'
}

# Every system call of the real program over 5 s of idleness, all threads.
trace_idle_program() {
  "$build/app/seven" &
  seven_pid=$!
  timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null
  sleep 1
  timeout -s INT 5 strace -f -c -p "$seven_pid" -o "$work/strace" 2>/dev/null || true
  kill "$seven_pid" 2>/dev/null || true
  wait "$seven_pid" 2>/dev/null || true
  seven_pid=""
}

bash "$top/tools/install-deps.sh" --test
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSEVEN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target seven bench_in_process bench_empty_window bench_same_window bench_form1_window
picture="$(sed -n 's/^SEVEN_PRIZE_PICTURE:FILEPATH=//p' "$build/CMakeCache.txt")"

echo "== machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== in process, offscreen"
QT_QPA_PLATFORM=offscreen "$bench/bench_in_process" | tee "$work/in_process"

echo "== decode instructions under callgrind, one decode each"
count_instructions PlainLibjpegLoop PlainLoop >"$work/ir.plain" &
count_instructions JpegDecoder DecoderAlone >"$work/ir.decoder" &
count_instructions TJPEGImageFirstDraw FirstDraw >"$work/ir.first_draw" &
wait

echo "== whole processes under Xvfb, $rounds interleaved rounds"
start_xvfb
run_rounds
"$bench/bench_form1_window" idle "$EPOCHREALTIME" >"$work/idle"
trace_idle_program

empty_us="$(median_of "$work/empty" startup_us)"
same_us="$(median_of "$work/same" startup_us)"
start_us="$(median_of "$work/start" startup_us)"
empty_kb="$(median_of "$work/empty" vmhwm_kb)"
same_kb="$(median_of "$work/same" vmhwm_kb)"
start_kb="$(median_of "$work/start" vmhwm_kb)"
win_kb="$(median_of "$work/win" win_vmhwm_kb)"
click_us="$(median_of "$work/win" click_to_picture_us)"
click_cpu_us="$(median_of "$work/win" click_cpu_us)"
plain_us="$(median_of "$work/win" plain_us)"
plain_cpu_us="$(median_of "$work/win" plain_cpu_us)"
plain_first_us="$(median_of "$work/win" plain_first_us)"
djpeg_us="$(median_of "$work/djpeg" djpeg_us)"
start_decodes="$(grep -o 'decodes=[-0-9]*' "$work/start" | sort -u | cut -d= -f2 | paste -sd,)"
win_decodes="$(grep -o 'decodes=[-0-9]*' "$work/win" | sort -u | cut -d= -f2 | paste -sd,)"
first_draw_s="$(awk '$1 == "median" && $2 == "Decode/TJPEGImageFirstDraw" { print $4 }' "$work/in_process")"
first_draw_us="$(awk -v s="$first_draw_s" 'BEGIN { printf "%d", s * 1e6 }')"
in_process_plain_s="$(awk '$1 == "median" && $2 == "Decode/PlainLibjpegLoop" { print $4 }' "$work/in_process")"
in_process_plain_us="$(awk -v s="$in_process_plain_s" 'BEGIN { printf "%d", s * 1e6 }')"
trace_calls="$(awk '$NF == "total" { print $4 }' "$work/strace")"

echo
echo "== summary ($(nproc) cores; medians; ratios are figure / anchor)"
grep -E '^(ratio|limit) ' "$work/in_process"
ir_plain="$(cat "$work/ir.plain")"
ir_decoder="$(cat "$work/ir.decoder")"
ir_first_draw="$(cat "$work/ir.first_draw")"
echo "decode instructions, JpegDecoder / plain loop: ${ir_decoder} / ${ir_plain} = $(ratio_line "$ir_decoder" "$ir_plain")"
echo "decode instructions, TJPEGImage first draw / plain loop: ${ir_first_draw} / ${ir_plain} = $(ratio_line "$ir_first_draw" "$ir_plain")"
echo "decode, TJPEGImage first draw in process (wall clock) / djpeg -dct float -bmp whole process: ${first_draw_us} us / ${djpeg_us} us = $(ratio_line "$first_draw_us" "$djpeg_us")"
echo "click to the picture's first paint / plain decode of the same picture in the same process: ${click_us} us / ${plain_us} us = $(ratio_line "$click_us" "$plain_us" 1.15)"
echo "  CPU time of the whole process, the same two: ${click_cpu_us} us / ${plain_cpu_us} us = $(ratio_line "$click_cpu_us" "$plain_cpu_us")"
echo "  against the plain loop's first decode there, into fresh heap memory: ${click_us} us / ${plain_first_us} us = $(ratio_line "$click_us" "$plain_first_us")"
echo "  against the plain loop in process (Decode/PlainLibjpegLoop): ${click_us} us / ${in_process_plain_us} us = $(ratio_line "$click_us" "$in_process_plain_us")"
echo "  page faults from the click to the paint: $(median_of "$work/win" click_minor_faults); pictures decoded by then: ${win_decodes}"
echo "start-up to first paint, Form1 / the same window in plain Qt: ${start_us} us / ${same_us} us = $(ratio_line "$start_us" "$same_us" 1.05)"
echo "  the same against an empty window: ${start_us} us / ${empty_us} us = $(ratio_line "$start_us" "$empty_us")"
echo "  CPU time of the whole process by then, Form1 / the same window: $(median_of "$work/start" cpu_us) us / $(median_of "$work/same" cpu_us) us = $(ratio_line "$(median_of "$work/start" cpu_us)" "$(median_of "$work/same" cpu_us)")"
echo "  phases of Form1's start-up: application object $(median_of "$work/start" application_us) us, window read $(median_of "$work/start" form_us) us, first paint ${start_us} us"
echo "  phases of the same window: application object $(median_of "$work/same" application_us) us, window made $(median_of "$work/same" form_us) us, first paint ${same_us} us"
echo "  phases of the empty window: application object $(median_of "$work/empty" application_us) us, window made $(median_of "$work/empty" form_us) us, first paint ${empty_us} us"
echo "pictures decoded by the first paint: ${start_decodes} (target 0)"
echo "peak RSS after start-up, Form1 - the same window: ${start_kb} kB - ${same_kb} kB = $(excess_line "$start_kb" "$same_kb" 1024)"
echo "  the same against an empty window: ${start_kb} kB - ${empty_kb} kB = $(excess_line "$start_kb" "$empty_kb")"
echo "  resident now, Form1: anonymous $(median_of "$work/start" rss_anon_kb) kB, file-backed $(median_of "$work/start" rss_file_kb) kB; the same window: anonymous $(median_of "$work/same" rss_anon_kb) kB, file-backed $(median_of "$work/same" rss_file_kb) kB"
echo "  resident part of the program file, which embeds the picture's bytes: $(median_of "$work/start" program_file_kb) kB"
echo "peak RSS after the first winning paint, Form1 - the same window: ${win_kb} kB - ${same_kb} kB = $(excess_line "$win_kb" "$same_kb" 20480)"
echo "  resident then: anonymous $(median_of "$work/win" win_rss_anon_kb) kB, file-backed $(median_of "$work/win" win_rss_file_kb) kB, of it the program file $(median_of "$work/win" win_program_file_kb) kB"
echo "idle, events delivered to the real window's application over 5 s: $(cut -d' ' -f2- "$work/idle") (target: none)"
echo "idle, system calls of the real program (all threads) over 5 s under strace: ${trace_calls:-0} (target: none)"
if [[ -n "$trace_calls" && "$trace_calls" != 0 ]]; then
  sed -n '/^% time/,$p' "$work/strace"
fi
