# The training screen: its card over the dimmed menu, the progress bar and TASKS text, and the
# tiles of the pending tasks.
shoot training --autoplay training:0 --frames 440
"$check" "$out/training.png" --min-colours 40 --busy 0.15,0.1,0.85,0.3 --busy 0.15,0.35,0.85,0.85
