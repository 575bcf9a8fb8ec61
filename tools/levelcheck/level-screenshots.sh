#!/bin/bash
# Pictures of levels at their start as a player sees them (540x960, the main menu over the level):
# the first three prepared bathroom levels and the first composite level of each room type, and
# the second bathroom level through the VIP camera.
#   tools/levelcheck/level-screenshots.sh [HOUSEFLIP [OUT_DIR]]
# Needs a display: run it under Xvfb (DISPLAY=:98 LIBGL_ALWAYS_SOFTWARE=1 ...).
set -euo pipefail
game=${1:-build/houseflip}
out=${2:-docs/screenshots/levels}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# name, progress level, VIP mode
shots=(
  "bethroom-1 0 false" "bethroom-2 1 false" "bethroom-3 2 false"
  "composite-kidsroom 5 false" "composite-simpsons 10 false" "composite-garage 15 false"
  "composite-gym 20 false" "composite-kitchen 25 false" "composite-livingroom 30 false"
  "composite-bethroom 35 false" "vip-bethroom-2 1 true"
)
for shot in "${shots[@]}"; do
  read -r name progress vip <<< "$shot"
  rm -rf "$data/$name" && mkdir -p "$data/$name"
  # The saved game: only the progress level and the VIP switch; everything else starts fresh.
  printf '{"floats":{},"ints":{},"strings":{"NSGameData.GameData_save_v001":"{\\"progressLvl\\":%d,\\"VipEnabled\\":%s}"}}\n' \
    "$progress" "$vip" > "$data/$name/prefs.json"
  # 30 frames: the level is built and the bottle stands still (it hops in the menu after 1 s).
  "$game" --size 540x960 --seed 1 --data-dir "$data/$name" --screenshot "$out/$name.png" --after-frames 30 \
    > /dev/null 2>&1
  echo "$out/$name.png"
done
