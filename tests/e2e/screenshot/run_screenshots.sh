#!/usr/bin/env bash
# One CI screenshot file: draws the game with the desktop backend under a virtual X server
# (Mesa's software renderer) and checks each picture for a drawn scene and HUD. A shot file in
# shots/ calls `shoot NAME [game options...]` and then `"$check" "$out/NAME.png" ...`; the
# pictures stay in OUTDIR as build artefacts.
#   run_screenshots.sh HAULWAY SCREENSHOT_CHECK OUTDIR SHOT_FILE
set -euo pipefail
haulway=$1
check=$2
out=$3
shots=$4
mkdir -p "$out"
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
shoot() {  # shoot NAME [game options...]
    local name=$1; shift
    xvfb-run -a -s "-screen 0 1920x1080x24" "$haulway" --save-dir "$saves/$name" --seed 1 --screenshot "$out/$name.png" "$@"
}
# shellcheck source=/dev/null
source "$shots"
