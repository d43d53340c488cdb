# The track builder: a loop baked from four clicks, the chosen truck on it with the camera
# behind; the hint bar at the top, the road with its kerbs in the middle of the picture.
shoot track --autoplay track:square --frames 700
"$check" "$out/track.png" --min-colours 200 --busy 0.1,0.0,0.9,0.1 --busy 0.3,0.3,0.7,0.9
