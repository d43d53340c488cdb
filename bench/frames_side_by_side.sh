#!/usr/bin/env bash
# Two builds of the game timed side by side in the driving scene, each on its own pair of cores with
# two raster threads (the small machine the frame budget is set for), swapped between the pairs every
# round. Run one after another, the same build moves by a half on a shared machine; side by side, both
# meet the same load, so the ratio is the figure to read.
#
#   bench/frames_side_by_side.sh OLD_BINARY NEW_BINARY [ROUNDS] [FRAMES]
#
# Prints each round's frames per second (from the mean frame time) and NEW/OLD. Needs xvfb-run and
# four cores; the window is 1280x720, the first career job, `--bench-frames FRAMES` (600).
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 OLD_BINARY NEW_BINARY [ROUNDS] [FRAMES]" >&2
    exit 2
fi
old=$1 new=$2 rounds=${3:-6} frames=${4:-600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run BINARY CORES OUT: the fps of one run into OUT (empty when the run printed none).
run() {
    local save
    save=$(mktemp -d -p "$work")
    LP_NUM_THREADS=2 HAULWAY_WINDOW_SIZE=1280x720 \
        xvfb-run -a -s "-screen 0 1280x720x24" taskset -c "$2" "$1" --save-dir "$save" \
        --autoplay job:0 --bench-frames "$frames" 2>/dev/null |
        sed -n 's/^bench: \([0-9.]*\) fps (from the mean).*/\1/p' > "$3" || true
}

for round in $(seq "$rounds"); do
    if [ $((round % 2)) = 1 ]; then a=0,1 b=2,3; else a=2,3 b=0,1; fi
    run "$old" "$a" "$work/old" &
    sleep 2  # xvfb-run -a: two started at once can pick the same display
    run "$new" "$b" "$work/new" &
    wait
    o=$(cat "$work/old") n=$(cat "$work/new")
    if [ -z "$o" ] || [ -z "$n" ]; then
        echo "round $round: a run printed no figure (old '$o', new '$n')"
        continue
    fi
    echo "round $round: old $o fps, new $n fps, new/old $(awk -v n="$n" -v o="$o" 'BEGIN { printf "%.3f", n / o }')"
done
