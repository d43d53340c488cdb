# The menu tour's first step: the instruction panel with its OK button at the top, the job of the
# day highlighted and everything else dimmed behind click blockers.
shoot tutorial --autoplay tutorial:menu:first-step --frames 600
# The panel (text and OK button) over the top bar; the highlighted job card against the dimmed
# Free drive button (undimmed, that button is the brighter of the two).
"$check" "$out/tutorial.png" --min-colours 40 --busy 0.2,0.03,0.8,0.16 \
    --brighter 0.48,0.35,0.92,0.75 0.1,0.42,0.4,0.62
