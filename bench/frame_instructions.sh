#!/usr/bin/env bash
# The CPU work of one driving-scene frame, counted in instructions: two builds of the game each run
# under valgrind's callgrind, which counts every instruction of every thread (the game's and the
# software rasteriser's). A count does not move with the machine's load the way frame times do, so
# it shows a change of a few per cent that runs side by side cannot; it says nothing about how well
# the work spreads over the cores (frames_side_by_side.sh times that).
#
#   bench/frame_instructions.sh OLD_BINARY NEW_BINARY [FRAMES]
#
# Each build runs twice, with `--bench-frames 10` and `--bench-frames 10+FRAMES` (FRAMES 40), in the
# first career job at 1280x720 under xvfb-run, each held to two cores; counting starts where the bench's timing starts (the
# scene settled), so the difference of the two runs is FRAMES frames. The four runs go side by side;
# each takes ten minutes or so (start-up under valgrind is slow). Needs valgrind and xvfb-run.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 OLD_BINARY NEW_BINARY [FRAMES]" >&2
    exit 2
fi
old=$1 new=$2 frames=${3:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run BINARY NAME BENCH_FRAMES CORES: callgrind's files for the run in $work/NAME.BENCH_FRAMES.<pid>.
# Each run is held to two cores, the small machine the frame budget is set for: the count depends
# on how many cores the process may use (llvmpipe sizes its work by them).
run() {
    local save
    save=$(mktemp -d -p "$work")
    LP_NUM_THREADS=2 HAULWAY_WINDOW_SIZE=1280x720 xvfb-run -a -s "-screen 0 1280x720x24" taskset -c "$4" \
        valgrind --tool=callgrind --cache-sim=no --dump-before='*BeginBench*' \
        --callgrind-out-file="$work/$2.$3.%p" "$1" --save-dir "$save" --autoplay job:0 \
        --bench-frames "$3" > "$work/$2.$3.log" 2>&1 || true
}

# counted NAME BENCH_FRAMES: the instructions from the bench's start to the end of the run. The
# game's own process is the one that dumped at the bench's start (NAME.N.<pid>.1).
counted() {
    local first
    first=$(ls "$work/$1.$2".*.1 2>/dev/null | head -n 1)
    [ -n "$first" ] || return 1
    sed -n 's/^totals: *//p' "${first%.1}"
}

# Each run on its own pair of cores where there are enough (valgrind runs one thread at a time, so
# two runs on one pair only take longer). xvfb-run -a: runs started at once can pick the same
# display, hence the pauses.
cores=$(nproc)
pair() { echo "$(((2 * $1) % cores)),$(((2 * $1 + 1) % cores))"; }
run "$old" old 10 "$(pair 0)" &
sleep 2
run "$old" old $((10 + frames)) "$(pair 1)" &
sleep 2
run "$new" new 10 "$(pair 2)" &
sleep 2
run "$new" new $((10 + frames)) "$(pair 3)" &
wait

declare -A per
for name in old new; do
    a=$(counted $name 10) b=$(counted $name $((10 + frames))) || true
    if [ -z "$a" ] || [ -z "$b" ]; then
        echo "$name: a run did not reach the bench (valgrind's log below)"
        tail -n 5 "$work/$name.10.log" "$work/$name.$((10 + frames)).log"
        exit 1
    fi
    per[$name]=$(((b - a) / frames))
    echo "$name: ${per[$name]} instructions a frame"
done
awk -v o="${per[old]}" -v n="${per[new]}" 'BEGIN { printf "old/new: %.3f\n", o / n }'
