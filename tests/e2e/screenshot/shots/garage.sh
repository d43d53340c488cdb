# The garage's showroom: a locked truck (the fourth, a bonneted one) on the turntable, its lock
# overlay with the price and the buy button, the details panel at the top left.
shoot garage --frames 1000 --autoplay garage:show:3
# The truck on the turntable, the lock overlay with its price, the details panel.
"$check" "$out/garage.png" --min-colours 200 --busy 0.3,0.3,0.7,0.65 --busy 0.33,0.82,0.67,0.96 --busy 0.02,0.13,0.28,0.46
