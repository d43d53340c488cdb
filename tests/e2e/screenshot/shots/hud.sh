# HUD: during the first job, hauling, with every driving aid on screen. Regions, as fractions of
# the picture from its top-left: the radar (left, under the Menu button), the arrow with its
# distance (top centre, under the clock), the speedometer (right, above the Attach button), the
# fuel gauge and the condition bar (left, under the radar), the steering buttons and the
# brake and handbrake (bottom left), the accelerator (bottom right), and the timer, route and
# odometer readouts under the minimap.
shoot hud --autoplay job:0 --frames 900
"$check" "$out/hud.png" --min-colours 400 \
    --busy 0.016,0.343,0.13,0.546 \
    --busy 0.45,0.178,0.55,0.328 \
    --busy 0.802,0.5,0.969,0.639 \
    --busy 0.016,0.556,0.188,0.597 \
    --busy 0.016,0.602,0.188,0.644 \
    --busy 0.02,0.787,0.23,0.963 \
    --busy 0.24,0.676,0.323,0.963 \
    --busy 0.88,0.778,0.969,0.963 \
    --busy 0.828,0.32,0.984,0.48
