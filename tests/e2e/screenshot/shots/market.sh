# The market: tile 3 selected, its route grown on the map, before Start is pressed.
shoot market --autoplay market:3:training-gate --frames 430
# The tiles, the map with its roads and cities, and the route's length under the map (drawn only
# once the route is measured).
"$check" "$out/market.png" --min-colours 60 --busy 0.02,0.17,0.35,0.9 --busy 0.38,0.16,0.98,0.84 --busy 0.65,0.88,0.76,0.95
