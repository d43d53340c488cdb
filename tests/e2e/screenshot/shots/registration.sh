# A first launch: the registration panel (avatars, the name field) over the menu.
shoot registration --frames 400
"$check" "$out/registration.png" --min-colours 40 --busy 0.27,0.3,0.73,0.45 --busy 0.33,0.49,0.67,0.58
