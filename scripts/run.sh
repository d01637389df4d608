#!/usr/bin/env bash
# Runs the app: in a window when a display is there, otherwise offscreen playing the road of one
# tap by itself (grove --autoplay), with a PNG of each step under out/. A DISPLAY that names no
# server counts as no display: the app itself is asked whether a window can be opened.
set -euo pipefail
bin="$1"; shift
if "$bin" --check-display 2> /dev/null; then
  exec "$bin" "$@"
fi
if [ "$#" -gt 0 ]; then
  # Flags of your own (ARGS="--scene WorldScene --screenshot-at 5:out/w.png"): a plain headless run.
  echo "No display found: running offscreen with your flags."
  exec "$bin" --headless "$@"
fi
mkdir -p out
rm -rf out/autoplay-data
rm -f out/[0-9][0-9]-*.png
echo "No display found: playing every scene offscreen (grove --autoplay); a PNG of each step goes to out/."
# A fresh data folder makes each run a first launch (5 stars) and leaves your own stored settings
# alone; every completion gives a reward star so the pictures show it. Autoplay ends the run itself
# once every scene has been played (exit 0), or with exit 3 and a line naming a scene it could not finish.
exec "$bin" --headless --autoplay --seed 1 --reward-share 1 --window 960x600 \
  --data-dir out/autoplay-data
