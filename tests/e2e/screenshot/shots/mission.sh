# Free roam: a mission taken up from its notification, on the way to its job point. Regions, as
# fractions of the picture from its top-left: the mission banner (its summary and the Stop
# following button, left, beside the radar), the arrow with its distance (top centre, under the
# clock), and the yellow arrow against the banner's dark panel.
shoot mission --autoplay mission:follow --frames 1000
"$check" "$out/mission.png" --min-colours 400 \
    --busy 0.145,0.215,0.415,0.39 \
    --busy 0.45,0.178,0.55,0.328 \
    --brighter 0.485,0.2,0.515,0.25 0.145,0.3,0.19,0.385
