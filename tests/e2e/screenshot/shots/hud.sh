# HUD: during the first job, hauling, with every driving aid on screen. Regions, as fractions of
# the picture from its top-left: the radar (left, under the Menu button), the arrow with its
# distance (top centre), the speedometer (right, above the Attach button), the fuel gauge and the
# condition bar (bottom centre-left), the steering buttons (bottom left) and the pedals (bottom
# right), and the timer, route and odometer readouts under the minimap.
shoot hud --autoplay job:0 --frames 900
"$check" "$out/hud.png" --min-colours 400 \
    --busy 0.016,0.35,0.14,0.574 \
    --busy 0.47,0.115,0.53,0.28 \
    --busy 0.802,0.5,0.969,0.639 \
    --busy 0.224,0.843,0.432,0.898 \
    --busy 0.224,0.907,0.432,0.963 \
    --busy 0.02,0.787,0.23,0.963 \
    --busy 0.75,0.78,0.969,0.963 \
    --busy 0.828,0.32,0.984,0.48
