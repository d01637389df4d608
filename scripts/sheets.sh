#!/usr/bin/env bash
# Saves a contact sheet per scene: the four seasons across, noon above and 22:00 below, each frame
# taken headless from the scene opened by name (--scene --season --clock), so a person can look at
# every scene in every season and at night in one picture.
#   scripts/sheets.sh GROVE [OUT] [SCENE...]   (default OUT: out/sheets; default: every activity scene)
set -euo pipefail

grove="$1"
out="${2:-out/sheets}"
shift $(( $# >= 2 ? 2 : 1 ))
scenes=("$@")
if [ ${#scenes[@]} -eq 0 ]; then
  scenes=(ForestScene TreeFriendScene RoosterActivityScene ShyFlyScene WinterActivityScene
          FallActivityScene SpringActivityScene SummerActivityScene NightActivityScene
          WormActivityScene ForestHarvestActivityScene WaterActivityScene HomeScene)
fi
# The moment of each frame, seconds after the scene opened: past the first settling of props and
# characters and after a season transition the scene plays on arrival (6.5 s), not far into the
# fast clock (500 world seconds a second: 8 s is 67 minutes).
at="${SHEET_AT:-8}"

# Debian's imagemagick lays the frames out.
if ! command -v montage >/dev/null; then
  echo "Installing missing packages: imagemagick"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq imagemagick
fi

frames="$out/frames"
mkdir -p "$frames"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

pids=()
for scene in "${scenes[@]}"; do
  for season in spring summer fall winter; do
    for time in 12:00 22:00; do
      file="$frames/$scene-$season-${time/:/}.png"
      # A fresh data folder each: a run's stored settings must not change the next one's picture.
      "$grove" --headless --seed 1 --data-dir "$data/$scene-$season-$time" --scene "$scene" \
        --season "$season" --clock "2027-01-04T$time" --window 640x400 \
        --screenshot-at "$at:$file" --seconds "$(awk "BEGIN { print $at + 0.1 }")" \
        >/dev/null 2>"${file%.png}.log" &
      pids+=($!)
      # A few at a time: the machine is shared.
      if [ ${#pids[@]} -ge "${SHEET_JOBS:-6}" ]; then
        wait "${pids[0]}" || { echo "sheets: a run of $scene failed (see its log)" >&2; exit 1; }
        pids=("${pids[@]:1}")
      fi
    done
  done
done
for p in "${pids[@]}"; do wait "$p" || { echo "sheets: a run failed" >&2; exit 1; }; done

for scene in "${scenes[@]}"; do
  tiles=()
  for time in 1200 2200; do
    for season in spring summer fall winter; do tiles+=("$frames/$scene-$season-$time.png"); done
  done
  montage -label '%t' "${tiles[@]}" -tile 4x2 -geometry +4+4 -background '#303030' \
    -title "$scene: spring, summer, fall, winter; noon above, 22:00 below" -fill white \
    "$out/$scene.png"
  echo "$out/$scene.png"
done
