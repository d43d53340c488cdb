# Driving: the truck with its trailer on the road; the job panel at the top centre.
shoot driving --autoplay job:0 --frames 600
"$check" "$out/driving.png" --min-colours 400 --busy 0.33,0.02,0.67,0.1 --busy 0.3,0.3,0.7,0.9
