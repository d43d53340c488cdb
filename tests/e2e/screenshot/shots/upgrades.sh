# The garage's upgrades screen: the ten rows (category, level bar, price, +) beside the truck.
shoot upgrades --frames 800 --autoplay garage:show-upgrades
# The rows on the right, the truck in the showroom on the left.
"$check" "$out/upgrades.png" --min-colours 200 --busy 0.47,0.22,0.98,0.82 --busy 0.28,0.3,0.45,0.65
