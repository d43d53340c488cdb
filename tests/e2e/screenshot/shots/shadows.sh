# Shadows: the truck and its trailer on the move at midday, whose shadows the renderer adds to the
# still casters' map each frame (copying back only where they were the frame before). The same
# frame drawn with the map copied whole and read by every draw must be the same picture.
shoot shadows --autoplay job:0 --clock 13:00 --frames 900
HAULWAY_SHADOW_REFERENCE=1 shoot shadows_reference --autoplay job:0 --clock 13:00 --frames 900
"$check" "$out/shadows.png" --min-colours 400 --busy 0.3,0.3,0.7,0.9 --same-as "$out/shadows_reference.png"
