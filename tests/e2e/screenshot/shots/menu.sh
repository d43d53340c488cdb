# The menu of a registered player: a first headless run registers "Robin" (and claims the
# starting grant), so the shot is past the start-up scene and the first-launch panels.
"$haulway" --headless --save-dir "$saves/menu" --seed 1 --autoplay register:Robin > /dev/null
shoot menu --frames 400
# Top bar (tabs), the avatar and name in place of the title, the wallet under the bar's right
# end (Money and Coins, then the level with its bar) and the centre of the main panel.
"$check" "$out/menu.png" --min-colours 40 --busy 0.0,0.0,1.0,0.13 --busy 0.115,0.02,0.275,0.11 \
    --busy 0.775,0.135,0.92,0.185 --busy 0.925,0.135,0.99,0.185 --busy 0.1,0.35,0.9,0.75
