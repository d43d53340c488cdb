#!/usr/bin/env bash
# The CI screenshots: the menu, and the driving scene during the first career job, each drawn by
# the desktop backend under a virtual X server (Mesa's software renderer) and checked for a
# scene and a drawn HUD. The pictures stay in OUTDIR as build artefacts.
#   run_screenshots.sh HAULWAY SCREENSHOT_CHECK OUTDIR
set -euo pipefail
haulway=$1
check=$2
out=$3
mkdir -p "$out"
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
shoot() {  # shoot NAME [game options...]
    local name=$1; shift
    xvfb-run -a -s "-screen 0 1920x1080x24" "$haulway" --save-dir "$saves/$name" --seed 1 --screenshot "$out/$name.png" "$@"
}
# The menu: past the start-up scene's first-launch screen.
shoot menu --frames 400
# Top bar (title, tabs) and the centre of the main panel.
"$check" "$out/menu.png" --min-colours 40 --busy 0.0,0.0,1.0,0.13 --busy 0.1,0.35,0.9,0.75
# Driving: the truck with its trailer on the road; the job panel at the top centre.
shoot driving --autoplay job:0 --frames 600
"$check" "$out/driving.png" --min-colours 400 --busy 0.33,0.02,0.67,0.1 --busy 0.3,0.3,0.7,0.9
