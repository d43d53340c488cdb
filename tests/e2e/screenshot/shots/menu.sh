# The menu: past the start-up scene's first-launch screen.
shoot menu --frames 400
# Top bar (title, tabs) and the centre of the main panel.
"$check" "$out/menu.png" --min-colours 40 --busy 0.0,0.0,1.0,0.13 --busy 0.1,0.35,0.9,0.75
