# Noon: the first job in daylight, the clock at the top centre under the job panel, the engine's
# power button and the radio at the bottom.
shoot noon --autoplay job:0 --clock 12:00 --frames 600
"$check" "$out/noon.png" --min-colours 400 --busy 0.3,0.1,0.7,0.17 --busy 0.3,0.85,0.85,1 --busy 0.3,0.3,0.7,0.9
