# HUD: during the first job, hauling, with every driving aid on screen. Regions, as fractions of
# the picture from its top-left: the radar (left, under the Menu button), the arrow with its
# distance (top centre, under the clock), the speedometer (right, above the Attach button), the
# fuel gauge and the condition bar (top left, beside the buttons), the steering buttons and the
# brake and handbrake (bottom left), the accelerator (bottom right), and the timer, route and
# odometer readouts under the minimap.
shoot hud --autoplay job:0 --frames 900
"$check" "$out/hud.png" --min-colours 400 \
    --busy 0.016,0.35,0.14,0.574 \
    --busy 0.45,0.178,0.55,0.328 \
    --busy 0.802,0.5,0.969,0.639 \
    --busy 0.141,0.056,0.312,0.104 \
    --busy 0.141,0.113,0.312,0.161 \
    --busy 0.02,0.787,0.23,0.963 \
    --busy 0.24,0.676,0.323,0.963 \
    --busy 0.88,0.778,0.969,0.963 \
    --busy 0.828,0.32,0.984,0.48
