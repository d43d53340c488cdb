# The job completed screen after the autopilot delivers job 0: the title and the job's name, the
# labelled rows (cargo, from, to, distance, pay, balance) and the Next job and Menu buttons. A
# whole delivery is two minutes of play, so this one is drawn in a small window.
HAULWAY_WINDOW_SIZE=640x360 shoot job_completed --autoplay job:0 --frames 12000
"$check" "$out/job_completed.png" --min-colours 150 --busy 0.3,0.08,0.7,0.3 --busy 0.38,0.33,0.75,0.76 --busy 0.3,0.81,0.7,0.9
