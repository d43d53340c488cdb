# Night: the same moment of the first job at 10 PM, against the same view at noon: darker, with
# the street lights, the cities' lit windows and the truck's lights standing out.
shoot night --autoplay job:0 --clock 22:00 --frames 600
shoot night-noon --autoplay job:0 --clock 12:00 --frames 600
"$check" "$out/night.png" --min-colours 200 --busy 0.3,0.1,0.7,0.17 --darker-than "$out/night-noon.png" 0.6 \
    --spots 0,0.12,1,0.85 6
