# The start of job 0: the rig in view behind the truck, the job's name at the top centre and the
# reversing guide's readout at the bottom centre (distance and angle to the kingpin).
shoot job_start --autoplay couple:0:0 --frames 100
"$check" "$out/job_start.png" --min-colours 400 --busy 0.33,0.02,0.67,0.1 --busy 0.35,0.3,0.65,0.8 --busy 0.3,0.88,0.7,0.96
