# Roadside: free driving out of Arkala, the arrow sign's chevrons on the right of the road ahead.
shoot roadside --autoplay menu:free-drive --frames 500
"$check" "$out/roadside.png" --min-colours 400 --busy 0.55,0.25,0.62,0.3 --busy 0.3,0.3,0.7,0.9
